#pragma once

// A command-line builder over fake controls and temporary folders: the
// source grid, the option lists and the output folder the window's choices
// are read from, as a test fixture's members.

#include "FakeControls.h"
#include "FakeCustomProfile.h"
#include "RecordingDesktop.h"
#include "TempDir.h"
#include "engine/CommandLineBuilder.h"
#include "engine/ConversionChoices.h"
#include "engine/OptionLists.h"
#include "services/AppFunc.h"
#include "services/CommonLib.h"
#include "services/FileFunc.h"
#include "sourcerows/SourceRows.h"

namespace sonvarro::test {

struct CommandLineRig {
  // The option lists filled, nothing chosen; the output folder is `out`.
  CommandLineRig() {
    FillOptionLists(options.controls, {});
    outputFolder.text = out.Folder();
  }

  TempDir app, out;
  FakeSourceGrid grid;
  FakeOptionControls options;
  FakeTextField outputFolder;
  TAppFunc appFunc{app.Folder()};
  GuardDesktop desktop;  // building a command line shows nothing
  TCommonLib lib{app.Folder(), appFunc, desktop};
  TFileFunc fileFunc;
  FakeCustomProfile customProfile;
  CommandLineBuilder builder{app.Folder(), appFunc, fileFunc};
  CommandLineRecord last;  // of the latest Build

  // The row holding path built as the window's job builds it.
  EncoderCommand Build(const std::string& path) {
    last =
        builder.BuildCommandLine(GetSourceRange(grid, path),
                                 WindowChoicesForRow(grid, path, customProfile, options.controls, outputFolder.Text()));
    return last.command;
  }
};

}  // namespace sonvarro::test
