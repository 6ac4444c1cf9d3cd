/*
 * Shows a modal error window for one unreadable file: ShowFor puts the bare file name in the label
 * and the full path in the hint, then blocks until OK closes it; the link label opens the codec
 * download page.
 */
#include "sourcelist/CodeErrorForm.h"

#include "services/platform/Paths.h"

namespace sonvarro {

TFrmCodeErrorForm::TFrmCodeErrorForm(CodeErrorFormControls controls, platform::IDesktop& desktop)
    : controls_(controls), desktop_(desktop) {}

CodeErrorFormEvents TFrmCodeErrorForm::Events() {
  CodeErrorFormEvents events;
  events.Label2Click = [this] { Label2Click(); };
  events.btnOKClick = [this] { btnOKClick(); };
  return events;
}

void TFrmCodeErrorForm::ShowFor(const std::string& path) {
  controls_.lblFileName.SetText(std::string(platform::FileNamePart(path)));
  controls_.fileHint.SetText(path);
  controls_.window.ShowModal();
}

void TFrmCodeErrorForm::Label2Click() { desktop_.OpenInBrowser(kCodecDownloadPage); }

void TFrmCodeErrorForm::btnOKClick() { controls_.window.Close(); }

}  // namespace sonvarro
