// The machine's own desktop, the same on every system on each system's
// actions (DesktopSteps.h).

#include <cstdio>

#include "services/platform/Desktop.h"
#include "services/platform/DesktopSteps.h"

namespace sonvarro::platform {
namespace {

class SystemDesktop final : public IDesktop {
 public:
  void PowerOff() override { desktop_steps::PowerOff(); }
  void OpenFolder(const std::string& folder) override { desktop_steps::OpenFolder(folder); }
  void ShellOpen(const std::string& target) override { desktop_steps::ShellOpen(target); }
  void OpenInBrowser(const std::string& url) override { desktop_steps::OpenInBrowser(url); }
  bool HasHandlerFor(const std::string& file) override { return desktop_steps::HasHandlerFor(file); }
  MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon, MessageButtons) override {
    // Without windows there is nobody to answer: say it on the console.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return MessageAnswer::None;
  }
};

SystemDesktop& SystemOwn() {
  static SystemDesktop desktop;
  return desktop;
}

}  // namespace

IDesktop& SystemDesktop() { return SystemOwn(); }

}  // namespace sonvarro::platform
