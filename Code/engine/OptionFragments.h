#pragma once

// The option fragments of the encoder command line, each read from one
// choice or from the chosen output type's row of OutputTypeTable. A
// non-empty fragment begins with a blank. A choice left empty (nothing
// selected) gives the fall-back value.

#include <string>

#include "engine/ConversionChoices.h"

namespace sonvarro {

std::string MakeCodecOption(const ConversionChoices& choices);
std::string MakeVideoBitrateOption(const ConversionChoices& choices);
std::string MakeVideoSizeOption(const ConversionChoices& choices);
std::string MakeFrameRateOption(const ConversionChoices& choices);
std::string MakeAspectOption(const ConversionChoices& choices);
std::string MakeAudioBitrateOption(const ConversionChoices& choices);
std::string MakeVolumeOption(const ConversionChoices& choices);
std::string MakeChannelsOption(const ConversionChoices& choices);
std::string MakeSampleRateOption(const ConversionChoices& choices);
std::string MakeFormatOption(const ConversionChoices& choices);
// The output file's extension with its dot, such as ".mp3".
std::string MakeExtension(const ConversionChoices& choices);

}  // namespace sonvarro
