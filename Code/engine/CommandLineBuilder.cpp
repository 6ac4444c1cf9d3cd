/*
 * Builds the encoder command for one source range. It works out the trim from the range's times
 * and gets each option fragment from the choices. It then prepares the output folder, reserves a
 * free output name there and joins the parts into a CommandLineRecord that the caller keeps.
 */
#include "engine/CommandLineBuilder.h"

#include <optional>
#include <utility>

#include "engine/EncoderName.h"
#include "engine/LineLayouts.h"
#include "engine/OptionFragments.h"
#include "services/platform/Folders.h"
#include "services/platform/Paths.h"

namespace sonvarro {

CommandLineBuilder::CommandLineBuilder(std::string appFolder, TAppFunc& appFunc, TFileFunc& fileFunc)
    : appFolder_(std::move(appFolder)), appFunc_(appFunc), fileFunc_(fileFunc) {}

// Called for every row built, so the folder is created and logged once per row, not once per job.
std::string CommandLineBuilder::PrepareOutputFolder(const std::string& folderText) {
  const std::string folder = platform::WithTrailingSeparator(folderText);
  // A folder that cannot be made is told by the check that follows.
  static_cast<void>(platform::CreateFolders(folder));
  const bool exists = platform::IsFolder(folder);
  appFunc_.WriteLog((exists ? "Output directory " : "Output directory error. ->") + folder);
  // The folder is returned even when it does not exist; the caller learns of that only from the
  // log line.
  return folder;
}

CommandLineRecord CommandLineBuilder::BuildCommandLine(const SourceRange& range, const ConversionChoices& choices) {
  CommandLineRecord record;
  TConvertParameterStruct& p = record.params;
  // The trim length is always filled in, even when the start time is dropped below and no trim
  // reaches the line.
  record.cutSeconds = std::to_string(TrimLength(range));
  // A range that is not two times as the grid writes them never reaches the
  // encoder: the whole file is converted, as for a row without a start.
  if (ReadTimeText(range.startTime) && ReadTimeText(range.endTime)) record.startTime = range.startTime;
  // The trim arguments exist only when a start time was kept; otherwise TrimOptionText and
  // JoinCommandLine both get no trim.
  std::optional<TrimArguments> trim;
  if (!record.startTime.empty()) trim = TrimArguments{record.startTime, record.cutSeconds};
  p.TrimOption = TrimOptionText(trim);
  p.SourceFile = range.path;
  p.CodecOption = MakeCodecOption(choices);
  p.VideoBitrateOption = MakeVideoBitrateOption(choices);
  p.VideoSizeOption = MakeVideoSizeOption(choices);
  p.FrameRateOption = MakeFrameRateOption(choices);
  p.AspectOption = MakeAspectOption(choices);
  p.AudioBitrateOption = MakeAudioBitrateOption(choices);
  p.VolumeOption = MakeVolumeOption(choices);
  p.ChannelsOption = MakeChannelsOption(choices);
  p.SampleRateOption = MakeSampleRateOption(choices);
  p.FormatOption = MakeFormatOption(choices);
  p.OutputFolder = PrepareOutputFolder(choices.outputFolder);
  p.OutputBaseName = TFileFunc::GetFileBaseName(range.path);
  p.OutputExtension = MakeExtension(choices);
  p.EncoderPath = appFolder_ + kEncoderFileName;
  // The name is reserved only after the folder has been prepared, so the reservation can land in a
  // newly created folder.
  const std::string outputPath = fileFunc_.ReserveUniqueFileName(p.OutputFolder + p.OutputBaseName + p.OutputExtension);
  record.command = JoinCommandLine(p, trim, outputPath);
  return record;
}

}  // namespace sonvarro
