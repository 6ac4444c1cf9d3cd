/*
 * Each function turns one conversion choice into a command-line fragment. Codec, format and
 * extension instead come from the OutputTypeTable row that KnownOutputType picks for the chosen
 * output type. For example, a video bitrate of "768" gives " -b 768", and an empty one gives " -b
 * 512".
 */
#include "engine/OptionFragments.h"

namespace sonvarro {
namespace {

// " " + option + " " + the chosen text, or the fall-back fragment when
// nothing is chosen.
std::string ChosenOrDefault(const std::string& text, const char* option, const char* fallBack) {
  // The fall-back already carries its leading blank.
  if (text.empty()) return fallBack;
  return std::string(" ") + option + " " + text;
}

const OutputTypeRow& ChosenRow(const ConversionChoices& choices) {
  return OutputTypeTable[static_cast<size_t>(KnownOutputType(choices.outputType))];
}

}  // namespace

std::string MakeCodecOption(const ConversionChoices& choices) {
  return " " + std::string(ChosenRow(choices).codecFragment);
}

std::string MakeVideoBitrateOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.videoBitrate, "-b", " -b 512");
}

std::string MakeVideoSizeOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.videoSize, "-s", " -s 320x240");
}

std::string MakeFrameRateOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.frameRate, "-r", " -r 25");
}

std::string MakeAspectOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.aspectRatio, "-aspect", " -aspect 4:3");
}

std::string MakeAudioBitrateOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.audioBitrate, "-ab", " -ab 64");
}

// The volume fall-back is a single blank, so no volume option is passed.
std::string MakeVolumeOption(const ConversionChoices& choices) { return ChosenOrDefault(choices.volume, "-vol", " "); }

std::string MakeChannelsOption(const ConversionChoices& choices) {
  // The items read "1 channel, Mono" and "2 channels, Stereo": the count is
  // the first character.
  if (choices.audioChannels.empty()) return " -ac 2";
  // "2 channels, Stereo" gives " -ac 2"; substr is only reached for a non-empty text.
  return " -ac " + choices.audioChannels.substr(0, 1);
}

std::string MakeSampleRateOption(const ConversionChoices& choices) {
  return ChosenOrDefault(choices.sampleRate, "-ar", " -ar 44100");
}

std::string MakeFormatOption(const ConversionChoices& choices) {
  const std::string_view entry = ChosenRow(choices).formatFragment;
  // With this entry no -f option appears at all, not even a blank.
  if (entry == kNoFormatFragment) return "";
  return " -f " + std::string(entry);
}

std::string MakeExtension(const ConversionChoices& choices) { return std::string(ChosenRow(choices).extension); }

}  // namespace sonvarro
