#pragma once

// The Options dialog's parts: the controls its skin hands out (Controls())
// and the events it raises, which its behaviour publishes (TfrmOption::Events)
// and the skin binds in one call.

#include <functional>

#include "controls/Controls.h"

namespace sonvarro {

struct OptionsDialogControls {
  IWindow& window;  // modeless: the main window stays usable
  // The video group (never shown) ...
  ISelector& cbbVideoSize;
  ISelector& cbbFramerate;
  ISelector& cbbVideoBitrate;
  ISelector& cbbAspectratio;
  // ... the "Advanced Options" group ...
  ISelector& cbbAudioBitrate;
  ISelector& cbbAudioSample;
  ISelector& cbbAudioVolumeGain;
  ISelector& cbbAudioChannels;
  // ... and the custom profiles: an editable list whose text is the name
  // that Save and Delete act on.
  ISelector& cbbCustomProfile;
};

struct OptionsDialogEvents {
  std::function<void()> cbbCustomProfileChange;  // the user chose another custom profile
  std::function<void()> btnAddClick;
  std::function<void()> btnSaveClick;
  std::function<void()> btnDelClick;
  std::function<void()> btnApplyClick;   // OK, the default button (Enter)
  std::function<void()> btnCancelClick;  // Cancel, also Esc
  std::function<void()> FormClose;       // the title bar's close button
};

}  // namespace sonvarro
