/*
 * Turns the main window's events into work on the source grid, the trim timeline, the preview and
 * the output settings. The constructor wires the timeline, the preview and the add-files popup to
 * the window's controls and the shared parts, and Events hands the skin one lambda per handler.
 * FormShow runs start-up, loads the stored choices and only then takes drops. Dropped files and
 * files from the open dialog both go through AddFiles, which queues any that arrive while others
 * are being added. FormClose ends any job, releases the preview graph, saves the choices and ends
 * the process.
 */
#include "shell/MainForm.h"

#include <utility>

#include "IniFiles32/IniFile32.h"
#include "controls/KeyMap.h"
#include "engine/OptionLists.h"
#include "services/LastResort.h"
#include "settings/CustomProfiles.h"
#include "settings/DefaultFolders.h"
#include "settings/StoredChoices.h"
#include "sourcelist/AddSourceFiles.h"
#include "sourcelist/TrimRange.h"

namespace sonvarro {
namespace {

constexpr const char* kSaveSettingsFailed = "Save user settings error. ->";

}  // namespace

// Members are initialised in declaration order, and controls_ and parts_ come before timeline_,
// preview_, frmInitFile_ and tmrClearMemory_, so those initialisers may read them; reordering the
// fields would hand them unset references.
TFrmMainForm::TFrmMainForm(MainFormControls controls, MainFormParts parts)
    : controls_(controls),
      parts_(std::move(parts)),
      timeline_(controls_.window.dxTreeSourceFileInfo, controls_.window.Panel1, *this, parts_.scheduler),
      preview_(controls_.window.preview,
               {parts_.FilterGraph, parts_.dstrckbrMainform, controls_.window.dxTreeSourceFileInfo, parts_.proc,
                parts_.common, parts_.appFunc, parts_.desktop}),
      frmInitFile_(
          parts_.addFilesPopup, parts_.scheduler, parts_.desktop,
          [this](const std::vector<std::string>& paths) { AddChosenFiles(paths); },
          [this] {
            // This callback only stores the folder; an IniFileError is swallowed here, and any
            // other error passes on.
            try {
              StoreInitDir();
            } catch (const IniFileError&) {
              // The adding has just reported the same failure.
            }
          }),
      tmrClearMemory_(parts_.scheduler, 1000, [this] { tmrClearMemoryTimer(); }) {
  // The memory timer runs from construction, before the window is shown, calling ClearMemory once
  // a second.
  tmrClearMemory_.Start();
  // FormShow later hands this field to LoadStoredChoices with the other user settings.
  controls_.window.edtOutputFolder.SetText(DefaultOutputFolder());
}

// Only the user's choices apply the profile; filling the lists does not. A
// custom profile that cannot be applied is reported when it is chosen, not
// again with every output type.
void TFrmMainForm::cbbOutputFiletypeChange() {
  ApplyProfile(controls_.options, [this] { parts_.frmOption.ApplyCustomProfile(true); });
}

void TFrmMainForm::cbbProfileChange() {
  ApplyProfile(controls_.options, [this] { parts_.frmOption.ApplyCustomProfile(); });
}

// Built afresh on each call from the same three controls, so the load in FormShow and the save in
// FormClose work on one set.
UserSettingsControls TFrmMainForm::SettingsControls() {
  return {controls_.window.chkShowOutputDirectory, controls_.window.chkShutdown, controls_.window.edtOutputFolder};
}

MainWindowEvents TFrmMainForm::Events() {
  // Every handler captures this, so the skin has to drop these before the form is destroyed.
  MainWindowEvents events;
  events.FormShow = [this] { FormShow(); };
  events.FormCloseQuery = [this] { return FormCloseQuery(); };
  events.cbbOutputFiletypeChange = [this] { cbbOutputFiletypeChange(); };
  events.cbbProfileChange = [this] { cbbProfileChange(); };
  events.btnOpenFileClick = [this] { btnOpenFileClick(); };
  events.btnRemoveFileClick = [this] { btnRemoveFileClick(); };
  events.btnClearFileClick = [this] { btnClearFileClick(); };
  events.btnConvertClick = [this] { btnConvertClick(); };
  events.btnSelectOutputFolderClick = [this] { btnSelectOutputFolderClick(); };
  events.btnOptionsClick = [this] { btnOptionsClick(); };
  events.btnPlayClick = [this] { btnPlayClick(); };
  events.btnPauseClick = [this] { btnPauseClick(); };
  events.btnStopClick = [this] { btnStopClick(); };
  events.WMDropFiles = [this](std::vector<std::string> paths) { WMDropFiles(std::move(paths)); };
  events.dxTreeSourceFileInfoKeyDown = [this](int key) { dxTreeSourceFileInfoKeyDown(key); };
  events.dxTreeSourceFileInfoKeyUp = [this](int key) { dxTreeSourceFileInfoKeyUp(key); };
  events.actDxTreeListOnClickExecute = [this] { actDxTreeListOnClickExecute(); };
  events.dxTreeSourceFileInfoEdited = [this](int row) { dxTreeSourceFileInfoEdited(row); };
  events.dxtrlSourceFileStartTimeChange = [this] { dxtrlSourceFileStartTimeChange(); };
  events.SetStartTimeAndPlay = [this](int width) { SetStartTimeAndPlay(width); };
  events.Splitter2Moved = [this](int width) { Splitter2Moved(width); };
  events.Panel2MouseDown = [this](MouseButton button, const HeldModifiers& held) { Panel2MouseDown(button, held); };
  events.Panel3MouseDown = [this](MouseButton button, const HeldModifiers& held) { Panel3MouseDown(button, held); };
  events.Panel4MouseDown = [this](MouseButton button, const HeldModifiers& held) { Panel4MouseDown(button, held); };
  events.dxTreeSourceFileInfoEndDrag = [this] { dxTreeSourceFileInfoEndDrag(); };
  events.FormClose = [this] { FormClose(); };
  events.PreviewKey = [this](int key, const HeldModifiers& held) { PreviewKey(key, held); };
  events.actMinimizeExecute = [this] { actMinimizeExecute(); };
  events.actCloseWindowExecute = [this] { actCloseWindowExecute(); };
  events.ActSysHomePageExecute = [this] { ActSysHomePageExecute(); };
  events.ActSysEmailExecute = [this] { ActSysEmailExecute(); };
  events.ActSysHelpExecute = [this] { ActSysHelpExecute(); };
  events.ActSysAboutExecute = [this] { ActSysAboutExecute(); };
  events.Label3Click = [this] { Label3Click(); };
  return events;
}

void TFrmMainForm::FormShow() {
  // On a failed start dropsAccepted_ stays false, so WMDropFiles ignores every drop for the rest
  // of the run.
  if (!parts_.startUp.ShowSplash()) return;
  // Unreadable lists or settings are reported, and the window still takes
  // drops and applies the profile with what it has.
  RunGuarded([this] { LoadStoredChoices(parts_.dataFolder, controls_.options, SettingsControls()); });
  // Drops are taken only after the stored choices have been loaded.
  dropsAccepted_ = true;
  ApplyProfile(controls_.options, [this] { parts_.frmOption.ApplyCustomProfile(true); });
  // libmpv's player is built now, on a thread of its own, so that the first
  // play is as quick as the next; a program about to end needs none.
  if (!parts_.startUp.TerminationRequested()) parts_.FilterGraph.Prepare();
}

void TFrmMainForm::btnOpenFileClick() {
  const std::string initDir = GetInitDir(parts_.dataFolder);
  // Kept so that StoreInitDir, run after the popup adds the files, saves the folder of this
  // choice.
  lastChosenFiles_ =
      SelectSourceFiles([this](const std::string& dir) { return parts_.dialogs.OpenSourceFiles(dir); }, true, initDir);
  frmInitFile_.SetFileList(lastChosenFiles_);
  frmInitFile_.Show();
}

void TFrmMainForm::AddChosenFiles(const std::vector<std::string>& paths) {
  AddFiles(paths);
  StoreInitDir();
}

void TFrmMainForm::StoreInitDir() {
  // Only the first chosen path goes to SaveInitDir; an empty choice stores nothing.
  if (!lastChosenFiles_.empty()) SaveInitDir(parts_.dataFolder, lastChosenFiles_.front());
}

void TFrmMainForm::AddFiles(const std::vector<std::string>& paths) {
  // The windows paint while files are added, and posted work (another drop)
  // runs then too: files that arrive meanwhile wait for the ones before
  // them, so that each is checked against the list they made.
  filesToAdd_.insert(filesToAdd_.end(), paths.begin(), paths.end());
  // A nested call, from a drop that runs while a batch paints, only queues its paths; the loop
  // below picks them up after the current batch, so drop B made during A's probing is added once A
  // is done.
  if (adding_) return;
  adding_ = true;
  // Resets on every exit, throws included; a failing batch also discards anything queued behind
  // it, and the next AddFiles starts a fresh loop.
  struct Done {
    TFrmMainForm& form;
    ~Done() {
      form.adding_ = false;
      form.filesToAdd_.clear();
    }
  } done{*this};
  while (!filesToAdd_.empty()) {
    // Takes the queue and leaves it empty, so paths queued during this batch form the next one
    // instead of being added twice.
    const std::vector<std::string> batch = std::exchange(filesToAdd_, {});
    AddSourceFiles(controls_.window.dxTreeSourceFileInfo, batch,
                   {parts_.newProbeGraph, [this](const std::string& path) { parts_.codeErrorForm.ShowFor(path); },
                    [this] { SyncTimelineToSelection(); }, [this] { parts_.desktop.ProcessPendingPaints(); }});
  }
}

void TFrmMainForm::WMDropFiles(std::vector<std::string> paths) {
  if (!dropsAccepted_) return;
  // Post returns at once; the moved paths are added later from the scheduler.
  parts_.scheduler.Post([this, paths = std::move(paths)] { AddFiles(paths); });
}

void TFrmMainForm::HandlesToEndsWhenListEmpty() {
  if (controls_.window.dxTreeSourceFileInfo.RowCount() == 0) timeline_.MoveHandlesToEnds();
}

void TFrmMainForm::btnRemoveFileClick() {
  RemoveSelectedFiles(controls_.window.dxTreeSourceFileInfo, parts_.desktop);
  // Once the last row is gone, the trim handles go back to the timeline's ends.
  HandlesToEndsWhenListEmpty();
  StopPreview();
  SyncTimelineToSelection();
}

void TFrmMainForm::dxTreeSourceFileInfoKeyDown(int key) {
  // Every key keeps the timeline on the selection; only Delete goes on to remove rows.
  SyncTimelineToSelection();
  if (key != kKeyDelete) return;
  RemoveSelectedFiles(controls_.window.dxTreeSourceFileInfo, parts_.desktop);
  StopPreview();
  HandlesToEndsWhenListEmpty();
}

void TFrmMainForm::dxTreeSourceFileInfoKeyUp(int) { SyncTimelineToSelection(); }

void TFrmMainForm::actDxTreeListOnClickExecute() { SyncTimelineToSelection(); }

// Removes the selected rows the same way the Remove button does.
void TFrmMainForm::dxTreeSourceFileInfoEndDrag() { btnRemoveFileClick(); }

void TFrmMainForm::btnClearFileClick() {
  ClearSourceFiles(controls_.window.dxTreeSourceFileInfo);
  StopPreview();
  // The list is empty after a clear, so the handles always return to the ends here.
  timeline_.MoveHandlesToEnds();
}

void TFrmMainForm::dxTreeSourceFileInfoEdited(int row) {
  CheckTrimRanges(controls_.window.dxTreeSourceFileInfo, row, timeline_.Values().TimelineReady, *this);
}

void TFrmMainForm::dxtrlSourceFileStartTimeChange() {
  ISourceGrid& grid = controls_.window.dxTreeSourceFileInfo;
  const int focused = grid.FocusedRow();
  // Focus is dropped only when the focused row is also selected; an unselected focused row keeps
  // it.
  if (focused >= 0 && grid.IsSelected(focused)) grid.SetFocusedRow(-1);
}

void TFrmMainForm::SyncTimelineToSelection() { timeline_.SyncTimelineToSelection(); }

// Both handle drags go straight to the timeline with the width the skin reports.
void TFrmMainForm::SetStartTimeAndPlay(int panel2Width) { timeline_.DragStartHandle(panel2Width); }

void TFrmMainForm::Splitter2Moved(int panel3Width) { timeline_.DragEndHandle(panel3Width); }

void TFrmMainForm::Panel2MouseDown(MouseButton button, const HeldModifiers& held) {
  timeline_.Panel2MouseDown(button, held);
}

void TFrmMainForm::Panel3MouseDown(MouseButton button, const HeldModifiers& held) {
  timeline_.Panel3MouseDown(button, held);
}

void TFrmMainForm::Panel4MouseDown(MouseButton button, const HeldModifiers& held) {
  timeline_.Panel4MouseDown(button, held);
}

void TFrmMainForm::btnConvertClick() { parts_.conversion.btnConvertClick(); }

void TFrmMainForm::btnSelectOutputFolderClick() {
  ITextField& folder = controls_.window.edtOutputFolder;
  // SelectOutputFolder returns the current text when the picker is cancelled or the folder is
  // rejected, so the field is always rewritten, often with its own value, and a missing folder is
  // created.
  folder.SetText(
      SelectOutputFolder(parts_.common, folder.Text(), [this] { return parts_.dialogs.PickOutputFolder(); }));
}

void TFrmMainForm::btnOptionsClick() { parts_.frmOption.Show(); }

bool TFrmMainForm::FormCloseQuery() {
  // A job would be lost without a word: its progress window asks first.
  return parts_.conversion.ProgressBehaviour().ProgramMayClose();
}

void TFrmMainForm::FormClose() {
  // A file being converted now would be left half-written.
  RunGuarded([this] { parts_.conversion.EndForExit(); });
  RunGuarded([this] { ReleasePreviewGraph(); });
  try {
    // Both saves share one try block, so if the user settings fail, the output choice is not saved
    // either.
    SaveUserSettings(parts_.dataFolder, SettingsControls());
    SaveOutputChoice(parts_.dataFolder, controls_.options.cbbOutputFiletype, controls_.options.cbbProfile);
  } catch (const std::exception& error) {
    // Closing always ends the program; the choices of this run are lost.
    parts_.appFunc.WriteLog(std::string(kSaveSettingsFailed) + error.what());
  }
  // Reached after any std::exception from the saves, so the process ends whether or not they
  // succeeded.
  parts_.endProcess();
}

void TFrmMainForm::ReleasePreviewGraph() {
  // Deactivated before it is cleared, the same order StopPreview uses.
  parts_.FilterGraph.SetActive(false);
  parts_.FilterGraph.Clear();
}

void TFrmMainForm::PreviewKey(int key, const HeldModifiers& held) {
  // None does nothing; every other command runs its button's handler, so a key and a click take
  // the same path.
  switch (MapMainWindowKey(key, held)) {
    case MainWindowCommand::OpenFile: btnOpenFileClick(); break;
    case MainWindowCommand::RemoveFile: btnRemoveFileClick(); break;
    case MainWindowCommand::ClearFile: btnClearFileClick(); break;
    case MainWindowCommand::Convert: btnConvertClick(); break;
    case MainWindowCommand::SelectOutputFolder: btnSelectOutputFolderClick(); break;
    // A disabled button cannot be pressed, by key either.
    case MainWindowCommand::Options:
      if (controls_.options.btnOptions.Enabled()) btnOptionsClick();
      break;
    case MainWindowCommand::Help: ActSysHelpExecute(); break;
    case MainWindowCommand::Play: btnPlayClick(); break;
    case MainWindowCommand::Pause: btnPauseClick(); break;
    case MainWindowCommand::Stop: btnStopClick(); break;
    case MainWindowCommand::None: break;
  }
}

}  // namespace sonvarro
