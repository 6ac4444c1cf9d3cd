#pragma once

#include "controls/Controls.h"
#include "controls/MainWindowParts.h"
#include "controls/OptionsDialogParts.h"

namespace sonvarro {

// The selectors that hold the chosen output type, profile and options: the
// main window's and the Options dialog's. They are the only store of these
// choices; the command line reads their selections where it needs them.
struct OptionControls {
  // Main window.
  ISelector& cbbOutputFiletype;
  ISelector& cbbProfile;
  IControl& btnOptions;
  // Options dialog: the video group (never shown) ...
  ISelector& cbbVideoSize;
  ISelector& cbbFramerate;
  ISelector& cbbVideoBitrate;
  ISelector& cbbAspectratio;
  // ... the "Advanced Options" group ...
  ISelector& cbbAudioBitrate;
  ISelector& cbbAudioSample;
  ISelector& cbbAudioVolumeGain;
  ISelector& cbbAudioChannels;
  // ... and the custom profiles.
  ISelector& cbbCustomProfile;
};

// The option controls of the two windows that hold them.
inline OptionControls OptionControlsOf(MainWindowControls& main, OptionsDialogControls& dialog) {
  return {main.cbbOutputFiletype, main.cbbProfile,           main.btnOptions,         dialog.cbbVideoSize,
          dialog.cbbFramerate,    dialog.cbbVideoBitrate,    dialog.cbbAspectratio,   dialog.cbbAudioBitrate,
          dialog.cbbAudioSample,  dialog.cbbAudioVolumeGain, dialog.cbbAudioChannels, dialog.cbbCustomProfile};
}

}  // namespace sonvarro
