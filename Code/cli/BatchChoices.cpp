/*
 * Fills a BatchChoices with the selections the window would hold: first the stored choices, then
 * the command line's output type, profile, volume and output folder. Applying a profile goes
 * through ApplyProfile with a callback that also applies the custom profile selected in the
 * Options dialog's list. ProfileListText starts from the stored choices too, then steps through
 * every output type and each of its profiles, applying each in turn. It reads the audio options
 * that result back out as one tab-separated line per profile.
 */
#include "cli/BatchChoices.h"

#include "engine/LineLayouts.h"
#include "engine/OptionFragments.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"
#include "services/platform/Folders.h"
#include "settings/CustomProfiles.h"
#include "settings/DefaultFolders.h"
#include "settings/StoredChoices.h"

namespace sonvarro {
namespace {

void LoadStored(BatchChoices& choices, const std::string& dataFolder) {
  // The default output folder is set first, so that whatever the stored choices then load is
  // applied on top of it.
  choices.edtOutputFolder.SetText(DefaultOutputFolder());
  LoadStoredChoices(dataFolder, choices.options.controls,
                    {choices.chkShowOutputDirectory, choices.chkShutdown, choices.edtOutputFolder});
}

// As the window applies a chosen type or profile.
void ApplyChosenProfile(OptionControls& options, const std::string& dataFolder, TAppFunc& appFunc) {
  ApplyProfile(options, [&] {
    // Below zero means no custom profile is selected, and then only the chosen type and profile
    // are applied.
    const int custom = options.cbbCustomProfile.ItemIndex();
    if (custom >= 0) ApplyStoredProfile(options, dataFolder, options.cbbCustomProfile.Item(custom), appFunc);
  });
}

// Looks for an exact match of the name and returns the first one. An unknown name throws
// UsageError, which RunConvertCommand prints with a hint to --help and turns into kExitUsage.
int ProfileNamed(const ISelector& profiles, const std::string& name) {
  for (int i = 0; i < profiles.Count(); ++i)
    if (profiles.Item(i) == name) return i;
  throw UsageError("--profile: no profile named '" + name + "' (see --list-profiles)");
}

}  // namespace

void LoadBatchChoices(BatchChoices& choices, const ConvertRequest& request, const std::string& dataFolder,
                      TAppFunc& appFunc) {
  OptionControls& options = choices.options.controls;
  LoadStored(choices, dataFolder);
  // The order matters: the type comes first, then the profile is found by name among the profiles
  // listed at that point, then it is applied, then the volume is set on top of whatever the
  // profile applied.
  if (request.outputType) options.cbbOutputFiletype.SetItemIndex(*request.outputType);
  if (request.profile) options.cbbProfile.SetItemIndex(ProfileNamed(options.cbbProfile, *request.profile));
  ApplyChosenProfile(options, dataFolder, appFunc);
  if (request.volume) options.cbbAudioVolumeGain.SetText(*request.volume);
  // When AbsolutePath fails, the folder is kept as it was typed.
  if (request.outputFolder) {
    // The encoder runs in the application folder: a relative folder is the
    // user's, from where the command was given.
    choices.edtOutputFolder.SetText(platform::AbsolutePath(*request.outputFolder).ValueOr(*request.outputFolder));
  }
}

// When onlyType is given, only that type is listed. Each line holds the type's extension without
// its first character, the profile's name, "preset" or "custom" (split at kFirstCustomProfile),
// and the audio options with their first character dropped.
std::string ProfileListText(const std::string& dataFolder, TAppFunc& appFunc, std::optional<int> onlyType) {
  std::string text;
  BatchChoices choices;
  LoadStored(choices, dataFolder);
  OptionControls& options = choices.options.controls;
  for (int type = 0; type < kOutputTypeCount; ++type) {
    if (onlyType && type != *onlyType) continue;
    options.cbbOutputFiletype.SetItemIndex(type);
    for (int profile = 0; profile < options.cbbProfile.Count(); ++profile) {
      options.cbbProfile.SetItemIndex(profile);
      ApplyChosenProfile(options, dataFolder, appFunc);
      // Only audio options are listed here, so no output folder is passed.
      const ConversionChoices chosen = ReadChoices(options, "");
      // AMR output gets the fixed kAmrAudioOptions in place of the channel and sample-rate
      // options.
      const bool amr = MakeExtension(chosen) == kAmrExtension;
      const std::string audio =
          MakeAudioBitrateOption(chosen) +
          (amr ? std::string(kAmrAudioOptions) : MakeChannelsOption(chosen) + MakeSampleRateOption(chosen));
      text += std::string(OutputTypeTable[static_cast<size_t>(type)].extension.substr(1)) + "\t" +
              options.cbbProfile.Item(profile) + "\t" + (profile < kFirstCustomProfile ? "preset" : "custom") + "\t" +
              audio.substr(1) + "\n";
    }
  }
  return text;
}

}  // namespace sonvarro
