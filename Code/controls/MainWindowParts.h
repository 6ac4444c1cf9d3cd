#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/Controls.h"
#include "controls/Keys.h"
#include "controls/SourceGrid.h"
#include "controls/TimelineStrip.h"

namespace sonvarro {

// The main window's parts: the controls its skin hands out (Controls()) and
// the events it raises, which its behaviour publishes (TFrmMainForm::Events)
// and the skin binds in one call.

// The preview's controls on the main window.
struct PreviewControls {
  IPanel& panLogo;            // the logo over the video area
  ITextField& pnlCurTime;     // the position display
  IProgressBar& pbPlayState;  // never shown; mirrors the position track bar
};

// The main window's own frame as its behaviour drives it: its minimise and
// close buttons have no system caption to go through.
class IWindowFrame {
 public:
  virtual ~IWindowFrame() = default;
  // Restored first, so that the window comes back at its normal size.
  virtual void Minimize() = 0;
  // Closing raises FormClose.
  virtual void Close() = 0;
};

struct MainWindowControls {
  IControl& window;  // disabled while a job runs
  IWindowFrame& frame;
  ISelector& cbbOutputFiletype;
  ISelector& cbbProfile;
  IControl& btnOptions;
  ISourceGrid& dxTreeSourceFileInfo;
  ITextField& edtOutputFolder;
  ICheckBox& chkShowOutputDirectory;
  ICheckBox& chkShutdown;
  ITimelineStrip& Panel1;  // the trim timeline
  PreviewControls preview;
};

using PanelPress = std::function<void(MouseButton button, const HeldModifiers& held)>;

struct MainWindowEvents {
  std::function<void()> FormShow;  // the first show only
  // The user chose another output type or profile.
  std::function<void()> cbbOutputFiletypeChange;
  std::function<void()> cbbProfileChange;
  std::function<void()> btnOpenFileClick;
  std::function<void()> btnRemoveFileClick;
  std::function<void()> btnClearFileClick;
  std::function<void()> btnConvertClick;
  std::function<void()> btnSelectOutputFolderClick;  // also RzBmpButton1
  std::function<void()> btnOptionsClick;
  std::function<void()> btnPlayClick;
  std::function<void()> btnPauseClick;
  std::function<void()> btnStopClick;
  std::function<void(std::vector<std::string> paths)> WMDropFiles;
  std::function<void(int key)> dxTreeSourceFileInfoKeyDown;
  std::function<void(int key)> dxTreeSourceFileInfoKeyUp;
  std::function<void()> actDxTreeListOnClickExecute;
  std::function<void(int row)> dxTreeSourceFileInfoEdited;
  std::function<void()> dxtrlSourceFileStartTimeChange;
  // The timeline: a handle's drag step or release with the width its outer
  // part asks for, and presses on the pictures.
  std::function<void(int panel2Width)> SetStartTimeAndPlay;
  std::function<void(int panel3Width)> Splitter2Moved;
  PanelPress Panel2MouseDown;
  PanelPress Panel3MouseDown;
  PanelPress Panel4MouseDown;
  std::function<void()> dxTreeSourceFileInfoEndDrag;
  // Whether the window may close; asked before FormClose.
  std::function<bool()> FormCloseQuery;
  std::function<void()> FormClose;
  std::function<void(int key, const HeldModifiers& held)> PreviewKey;
  std::function<void()> actMinimizeExecute;     // btnWindowMinimize
  std::function<void()> actCloseWindowExecute;  // btnWindowClose
  std::function<void()> ActSysHomePageExecute;  // btnHomePage
  std::function<void()> ActSysEmailExecute;     // btnEMail
  std::function<void()> ActSysHelpExecute;      // btnHelp
  std::function<void()> ActSysAboutExecute;     // btnAbout
  std::function<void()> Label3Click;
};

}  // namespace sonvarro
