/*
 * Brings the application up in stages: ShowSplash loads Res.dll, decodes its splash JPEG and an
 * optional double-size one, and shows the splash modally with InitApplication as its routine.
 * InitApplication checks the companion libraries, fills the product record from Res.dll strings
 * and the program's version, and sets the caption. Every failure shows a one-button message and
 * goes through RequestTermination, which sets the flag TerminationRequested reads before asking
 * the application to end.
 */
#include "shell/StartUp.h"

#include <cstring>
#include <optional>
#include <utility>

#include "services/ApplicationTitle.h"
#include "services/Picture.h"
#include "services/ProgramVersion.h"
#include "services/platform/Files.h"
#include "services/platform/Modules.h"

namespace sonvarro {
namespace {

constexpr const char* kReinstall = " Please reinstall this program.";

// Example: NotFound("Lib.dll") gives "'Lib.dll' is not found. Please reinstall this program."
std::string NotFound(const std::string& library) { return "'" + library + "' is not found." + kReinstall; }

// Truncates to N - 1 bytes so the terminator always fits; with N = 8, "abcdefghij" becomes
// "abcdefg". An empty text leaves only the terminator.
template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  const size_t length = text.size() < N ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// The splash at twice the pixels of picture, when Res.dll holds one that
// decodes to that size.
std::optional<Picture> SharpSplash(platform::HMODULE res, const Picture& picture) {
  platform::ResourceData stream;
  // A missing resource, undecodable data and a wrong size all give nullopt, so ShowSplash keeps
  // the plain picture and the start never fails here.
  if (!platform::FindResourceA(res, kSharpSplashResourceName, kSplashResourceType, stream)) return std::nullopt;
  try {
    Picture sharp = DecodeJpeg(stream.data, stream.size);
    // Example: a 400×300 splash accepts only exactly 800×600; 800×601 is dropped.
    if (sharp.width != picture.width * 2 || sharp.height != picture.height * 2) return std::nullopt;
    return sharp;
  } catch (const JpegError&) {
    return std::nullopt;
  }
}

}  // namespace

platform::MessageAnswer ShowAppMessage(platform::IDesktop& desktop, const std::string& text, int kind) {
  // Indexed by kind - 1: kind 1 is Ok, 2 YesNo, 3 YesNoCancel; the range check below keeps the
  // index inside these three.
  static constexpr platform::MessageButtons kButtons[] = {platform::MessageButtons::Ok, platform::MessageButtons::YesNo,
                                                          platform::MessageButtons::YesNoCancel};
  if (kind < 1 || kind > 3) return platform::MessageAnswer::None;
  return desktop.ShowMessage(kApplicationTitle, text, platform::MessageIcon::Information, kButtons[kind - 1]);
}

StartUp::StartUp(StartUpParts parts) : parts_(std::move(parts)) { softInfo_.RecordSize = sizeof softInfo_; }

void StartUp::RequestTermination() {
  // The flag is set first; terminate only asks for the end, so the caller keeps running and must
  // stop by itself.
  terminationRequested_ = true;
  parts_.terminate();
}

// Always false, so a failure path can end with a single return FailStart(...).
bool StartUp::FailStart(const std::string& message) {
  ShowAppMessage(parts_.desktop, message, 1);
  RequestTermination();
  return false;
}

bool StartUp::ShowSplash() {
  const std::string resPath = parts_.appFolder + kResLibrary;
  platform::Module res(resPath);
  if (!res) {
    // A file check tells a missing library from one that is present but unloadable; only the
    // latter message carries the platform's failure text.
    if (!platform::IsRegularFile(resPath)) return FailStart(NotFound(kResLibrary));
    return FailStart("'" + std::string(kResLibrary) + "' cannot be loaded (" + res.Failure().Message() + ")." +
                     kReinstall);
  }
  // res stays loaded until this method returns, which includes the whole time the splash is shown.
  platform::ResourceData stream;
  if (!platform::FindResourceA(res.Handle(), kSplashResourceName, kSplashResourceType, stream)) {
    return FailStart("'" + std::string(kResLibrary) + "' holds no splash picture (resource '" + kSplashResourceName +
                     "' of type '" + kSplashResourceType + "')." + kReinstall);
  }
  Picture picture;
  try {
    picture = DecodeJpeg(stream.data, stream.size);
  } catch (const JpegError& error) {
    return FailStart("The splash picture in '" + std::string(kResLibrary) + "' is not a valid JPEG picture (" +
                     error.what() + ")." + kReinstall);
  }

  const std::unique_ptr<ISplashSkin> skin = parts_.newSplashWindow();
  SplashControls& controls = skin->Controls();
  controls.ImgFlash.SetPicture(picture.width, picture.height, picture.rgb.data());
  if (const std::optional<Picture> sharp = SharpSplash(res.Handle(), picture)) {
    controls.ImgFlash.SetSharpPicture(sharp->width, sharp->height, sharp->rgb.data());
  }
  TFrmFlashForm splash(controls, parts_.scheduler, [this] { InitApplication(); });
  splash.ShowModal();
  // Only a routine that threw counts as failure here; a routine that merely requested termination
  // still returns true, so callers also check TerminationRequested.
  if (!splash.RoutineFailed()) return true;
  RequestTermination();
  return false;
}

void StartUp::InitApplication() {
  // The controller and the service objects are made by the composition root
  // before any window exists; what start-up adds is below.
  CheckCompanionLibraries();
  parts_.desktop.ProcessPendingEvents();
  LoadProductInfo();
  CopyText(softInfo_.AppFolder, parts_.appFolder);
  // Must follow LoadProductInfo, since Caption reads Title and Version from the record filled
  // there.
  parts_.setCaption(Caption());
}

bool StartUp::CheckCompanionLibraries() {
  bool allThere = true;
  for (const char* library : {kFormLibrary, kLibLibrary, kResLibrary}) {
    // A missing library does not stop the loop, so each one gets its own message and
    // RequestTermination may run up to three times.
    if (platform::IsRegularFile(parts_.appFolder + library)) continue;
    allThere = false;
    ShowAppMessage(parts_.desktop, NotFound(library), 1);
    RequestTermination();
  }
  return allThere;
}

void StartUp::LoadProductInfo() {
  platform::Module res(parts_.appFolder + kResLibrary);
  const auto read = [&res](unsigned id, char* field) {
    platform::LoadStringA(res.Handle(), id, field, SONVARRO_PRODUCT_TEXT_BYTES);
  };
  read(0, softInfo_.AboutText0);
  read(1, softInfo_.Title);
  read(2, softInfo_.AboutText2);
  // String 3 is read into a same-sized local buffer and discarded.
  char dropped[SONVARRO_PRODUCT_TEXT_BYTES];
  read(3, dropped);
  // The version comes from the program at exePath, not from Res.dll.
  CopyText(softInfo_.Version, GetVersionText(parts_.exePath));
  read(4, softInfo_.HomePage);
  read(5, softInfo_.EMail);
  read(7, softInfo_.AboutText7);
}

// Example: Title "Sample" and Version "1.2" give "Sample 1.2".
std::string StartUp::Caption() const { return std::string(softInfo_.Title) + " " + softInfo_.Version; }

}  // namespace sonvarro
