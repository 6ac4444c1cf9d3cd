/*
 * Reads the selectors' current state into a ConversionChoices value. For a row's conversion, the
 * main window's custom profile may first be applied again.
 */
#include "engine/ConversionChoices.h"

namespace sonvarro {

ConversionChoices ReadChoices(const OptionControls& controls, const std::string& outputFolder) {
  ConversionChoices choices;
  // Only the output type is translated, from the selected index; every other field is the
  // selector's text as shown.
  choices.outputType = KnownOutputType(controls.cbbOutputFiletype.ItemIndex());
  choices.videoSize = controls.cbbVideoSize.Text();
  choices.frameRate = controls.cbbFramerate.Text();
  choices.videoBitrate = controls.cbbVideoBitrate.Text();
  choices.aspectRatio = controls.cbbAspectratio.Text();
  choices.audioBitrate = controls.cbbAudioBitrate.Text();
  choices.sampleRate = controls.cbbAudioSample.Text();
  choices.volume = controls.cbbAudioVolumeGain.Text();
  choices.audioChannels = controls.cbbAudioChannels.Text();
  choices.outputFolder = outputFolder;
  return choices;
}

ConversionChoices WindowChoicesForRow(const ISourceGrid& rows, const std::string& path,
                                      ICustomProfileInUse& customProfile, const OptionControls& controls,
                                      const std::string& outputFolder) {
  // The profile is applied once per matching row, so a path listed twice applies it twice and a
  // path not in the grid never applies it; the selectors are read in every case.
  for (int row = 0; row < rows.RowCount(); ++row)
    if (rows.Cell(row, kColFileName) == path) customProfile.ApplyMainWindowProfile();
  return ReadChoices(controls, outputFolder);
}

}  // namespace sonvarro
