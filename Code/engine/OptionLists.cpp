/*
 * Fills the option selectors from the output tables and applies or checks the profile presets. The
 * output-type selector's items are in table order, so its item index is the OutputTypeTable row. A
 * preset string is split at '|', and its pieces go in order to the six ProfileSelectors. A piece
 * equal to kProfilePieceUnchanged leaves its selector alone; any other piece must be a whole
 * integer index.
 */
#include "engine/OptionLists.h"

#include <charconv>
#include <stdexcept>

#include "engine/OutputTables.h"
#include "services/TextFormats.h"

namespace sonvarro {

namespace {

// The whole text must be one integer: "12" gives 12, while "12a" or "" throws invalid_argument.
int ReadIndex(std::string_view text) {
  int index = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("not a selection index: " + std::string(text));
  }
  return index;
}

void ApplyEnabledStates(OptionControls& c, const EnabledLists& states) {
  c.cbbProfile.SetEnabled(states.profile);
  c.btnOptions.SetEnabled(states.options);
  // All four video selectors share one enabled state.
  const std::array<IControl*, 4> videoSelectors = {&c.cbbAspectratio, &c.cbbFramerate, &c.cbbVideoBitrate,
                                                   &c.cbbVideoSize};
  for (IControl* video : videoSelectors) video->SetEnabled(states.video);
}

void ApplyPreset(OptionControls& controls, std::string_view profileString) {
  const std::vector<std::string> pieces = SplitText(std::string(profileString), '|');
  const std::array<ISelector*, 6> selectors = ProfileSelectors(controls);
  // Pieces beyond the sixth are ignored; with fewer pieces the remaining selectors keep their
  // index.
  for (size_t i = 0; i < pieces.size() && i < selectors.size(); ++i) {
    if (pieces[i] != kProfilePieceUnchanged) selectors[i]->SetItemIndex(ReadIndex(pieces[i]));
  }
}

}  // namespace

void FillFromTable(ISelector& selector, const std::string_view* entries, std::size_t count) {
  // An empty table adds nothing and selects nothing.
  if (count == 0) return;
  // The last entry is not an item but the default index as text: {"a", "b", "1"} adds a and b,
  // then selects index 1.
  for (std::size_t i = 0; i + 1 < count; ++i) selector.AddItem(std::string(entries[i]));
  selector.SetItemIndex(ReadIndex(entries[count - 1]));
}

void FillProfileList(ISelector& profile, const std::vector<std::string>& customNames) {
  for (int i = 0; i < kPresetCount; ++i) profile.AddItem(std::string(ProfileNames[static_cast<size_t>(i)]));
  // Custom profile names follow the presets, and the last ProfileNames entry is read as the
  // selected index.
  for (const std::string& name : customNames) profile.AddItem(name);
  profile.SetItemIndex(ReadIndex(ProfileNames.back()));
}

void FillOptionLists(OptionControls& c, const std::vector<std::string>& customProfileNames) {
  for (const OutputTypeRow& type : OutputTypeTable) c.cbbOutputFiletype.AddItem(std::string(type.caption));
  // Items follow table order, which lets PresetMatches and ApplyProfile use the item index as the
  // row index.
  c.cbbOutputFiletype.SetItemIndex(kDefaultOutputType);
  FillProfileList(c.cbbProfile, customProfileNames);
  FillFromTable(c.cbbAspectratio, AspectRatios);
  FillFromTable(c.cbbVideoBitrate, VideoBitrates);
  FillFromTable(c.cbbAudioBitrate, AudioBitrates);
  FillFromTable(c.cbbAudioChannels, AudioChannelChoices);
  FillFromTable(c.cbbFramerate, FrameRates);
  FillFromTable(c.cbbAudioSample, SampleRates);
  FillFromTable(c.cbbAudioVolumeGain, VolumeGains);
  FillFromTable(c.cbbVideoSize, VideoSizes);
}

std::array<ISelector*, 6> ProfileSelectors(OptionControls& c) {
  return {&c.cbbVideoSize,    &c.cbbFramerate,     &c.cbbVideoBitrate,
          &c.cbbAudioBitrate, &c.cbbAudioChannels, &c.cbbAudioSample};
}

bool PresetMatches(OptionControls& c, int preset) {
  const int outputType = c.cbbOutputFiletype.ItemIndex();
  // An unselected or out-of-range type or preset never matches; unchanged pieces match any index.
  if (outputType < 0 || outputType >= kOutputTypeCount || preset < 0 || preset >= kPresetCount) return false;
  const std::vector<std::string> pieces = SplitText(
      std::string(OutputTypeTable[static_cast<size_t>(outputType)].presets[static_cast<size_t>(preset)]), '|');
  const std::array<ISelector*, 6> selectors = ProfileSelectors(c);
  for (size_t i = 0; i < pieces.size() && i < selectors.size(); ++i) {
    if (pieces[i] != kProfilePieceUnchanged && selectors[i]->ItemIndex() != ReadIndex(pieces[i])) return false;
  }
  return true;
}

bool CustomProfileApplies(const OptionControls& c) {
  const int outputType = c.cbbOutputFiletype.ItemIndex();
  // Without a valid type, a custom profile is taken to apply.
  return outputType < 0 || outputType >= kOutputTypeCount ||
         OutputTypeTable[static_cast<size_t>(outputType)].enabled.profile;
}

void ApplyProfile(OptionControls& c, const std::function<void()>& applyCustomProfile) {
  const int outputType = c.cbbOutputFiletype.ItemIndex();
  const bool typeChosen = outputType >= 0 && outputType < kOutputTypeCount;
  // The enabled states follow the output type alone, for a custom profile too.
  if (typeChosen) ApplyEnabledStates(c, OutputTypeTable[static_cast<size_t>(outputType)].enabled);

  int profile = c.cbbProfile.ItemIndex();
  // Profile indexes from kFirstCustomProfile on are custom profiles.
  if (profile >= kFirstCustomProfile) {
    // What is greyed out is not in use: with a type that has no profile
    // choice the type's own preset applies, not a custom profile chosen
    // for another type.
    if (typeChosen && !CustomProfileApplies(c)) {
      // Falls back to the default preset named by the last ProfileNames entry.
      profile = ReadIndex(ProfileNames.back());
    } else {
      // Index kFirstCustomProfile plus 2 selects custom item 2. The callback may be empty, and
      // either way no preset is applied afterwards.
      c.cbbCustomProfile.SetItemIndex(profile - kFirstCustomProfile);
      if (applyCustomProfile) applyCustomProfile();
      return;
    }
  }

  // Without a selected output type or profile there is no preset to apply.
  if (!typeChosen || profile < 0) return;

  ApplyPreset(c, OutputTypeTable[static_cast<size_t>(outputType)].presets[static_cast<size_t>(profile)]);
}

}  // namespace sonvarro
