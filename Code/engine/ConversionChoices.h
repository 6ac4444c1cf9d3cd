#pragma once

// What a conversion is made with, as a value: the output type, the option
// selections and the output folder. The window reads it off its selectors
// for each row; the command line loads it once for its batch. Neither the
// builder nor the job reads a control.

#include <string>

#include "controls/OptionControls.h"
#include "controls/SourceGrid.h"
#include "engine/OutputTables.h"

namespace sonvarro {

struct ConversionChoices {
  int outputType = kDefaultOutputType;
  // The selected item of each option selector as it reads; empty when
  // nothing is selected (a custom profile may set an index outside its
  // list), which gives the fragment's fall-back value.
  std::string videoSize, frameRate, videoBitrate, aspectRatio;
  std::string audioBitrate, sampleRate, volume, audioChannels;
  std::string outputFolder;  // as the user gave it; the builder adds the separator
};

// The custom profile in use, as each row of a window's conversion applies it
// again before its choices are read.
class ICustomProfileInUse {
 public:
  virtual ~ICustomProfileInUse() = default;
  // Sets the six profile selectors from the custom profile the main
  // window's profile list shows, as stored now; nothing when it shows a
  // preset.
  virtual void ApplyMainWindowProfile() = 0;
};

// The selections of the selectors as they stand (the output type as
// KnownOutputType reads the selected index).
ConversionChoices ReadChoices(const OptionControls& controls, const std::string& outputFolder);

// What the window converts the row holding path with: for every row holding
// path (byte for byte) the custom profile in use is applied again, then the
// selectors are read.
ConversionChoices WindowChoicesForRow(const ISourceGrid& rows, const std::string& path,
                                      ICustomProfileInUse& customProfile, const OptionControls& controls,
                                      const std::string& outputFolder);

}  // namespace sonvarro
