#pragma once

#include <string>

#include "engine/ConversionChoices.h"
#include "engine/EncoderCommand.h"
#include "services/AppFunc.h"
#include "services/ConvertParameters.h"
#include "services/FileFunc.h"
#include "sourcerows/SourceRows.h"

namespace sonvarro {

// One row's command line and what was worked out on the way, as a value.
struct CommandLineRecord {
  TConvertParameterStruct params;  // the parts of the line
  EncoderCommand command;
  // The Start Time that reaches the encoder ("-ss"), empty when the range
  // does not read as two times and the whole file is converted.
  std::string startTime;
  std::string cutSeconds;  // the trim length in seconds, decimal
};

// Builds the encoder command line of one source range with the given
// choices. It reads no control and writes no shared object: the job keeps
// what it returns.
class CommandLineBuilder {
 public:
  // appFolder holds evc.exe; appFunc takes the log lines; fileFunc gives the
  // free output name.
  CommandLineBuilder(std::string appFolder, TAppFunc& appFunc, TFileFunc& fileFunc);

  // Creates the output folder (logging it) and returns the command for
  // range, writing to the first free name in the output folder. A trim range
  // that does not read as two times leaves the line without "-ss" and "-t".
  // The output name is reserved: an empty file of that name exists from here
  // on, so no other writer takes it.
  CommandLineRecord BuildCommandLine(const SourceRange& range, const ConversionChoices& choices);

  // folderText ending in the separator, created with its parents; logs
  // "Output directory " or "Output directory error. ->" and the folder.
  std::string PrepareOutputFolder(const std::string& folderText);

  const std::string& AppFolder() const { return appFolder_; }

 private:
  const std::string appFolder_;
  TAppFunc& appFunc_;
  TFileFunc& fileFunc_;
};

}  // namespace sonvarro
