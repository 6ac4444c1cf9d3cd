#pragma once

// The desktop's actions that each system takes its own way. The desktop
// that offers them (SystemDesktop.cpp) is the same on every system.

#include <string>

namespace sonvarro::platform::desktop_steps {

void PowerOff();
void OpenFolder(const std::string& folder);
void ShellOpen(const std::string& target);
void OpenInBrowser(const std::string& url);
bool HasHandlerFor(const std::string& file);

}  // namespace sonvarro::platform::desktop_steps
