/*
 * Checks how ApplyProfile sets the option lists, their enabled states and the custom-profile step
 * for each output type and profile choice. SetUp hooks the change handlers of the output-type and
 * profile lists to ApplyProfile, so a UserSelects call takes the path of a user's choice;
 * SetItemIndex sets state up between choices. Each run of the custom-profile step raises
 * customApplied, which lets the tests count how often a custom profile was applied instead of a
 * preset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeControls.h"
#include "engine/OptionLists.h"
#include "engine/OutputTables.h"

namespace sonvarro {
namespace {

// The main window as far as profiles go: filled lists, and the output type
// and profile lists applying the profile on the user's choice.
class ApplyProfileTest : public ::testing::Test {
 protected:
  // The custom-profile fake gets the same two names as the profile list, so kFirstCustomProfile
  // and the entry after it map to "First custom" and "Second custom".
  void SetUp() override {
    FillOptionLists(f.controls, {"First custom", "Second custom"});
    f.customProfile.items = {"First custom", "Second custom"};
    // One handler serves both lists, so changing either the output type or the profile applies the
    // whole profile again; the callback only counts.
    auto apply = [this] { ApplyProfile(f.controls, [this] { ++customApplied; }); };
    f.outputFiletype.OnChange = apply;
    f.profile.OnChange = apply;
    // Applies once so each test starts from a profile already in effect.
    apply();
  }

  // The four lists that follow the output type's video flag.
  std::vector<test::FakeSelector*> VideoSelectors() {
    return {&f.aspectratio, &f.framerate, &f.videoBitrate, &f.videoSize};
  }
  std::vector<test::FakeSelector*> AudioSelectors() {
    return {&f.audioBitrate, &f.audioSample, &f.audioVolumeGain, &f.audioChannels};
  }
  // The selected texts of all option lists, to see that nothing moved.
  std::vector<std::string> OptionTexts() {
    std::vector<std::string> texts;
    for (auto* s : VideoSelectors()) texts.push_back(s->Text());
    for (auto* s : AudioSelectors()) texts.push_back(s->Text());
    return texts;
  }

  test::FakeOptionControls f;
  // Counts calls of the custom-profile callback; a preset never adds to it.
  int customApplied = 0;
};

TEST_F(ApplyProfileTest, EveryPresetSelectsItsQuality) {
  // Tables indexed by preset, 0 to kPresetCount - 1; MP3 with preset 4, for instance, expects
  // audio bitrate "224", video bitrate "512" and frame rate "15".
  const char* audioBitrates[kPresetCount] = {"48", "80", "128", "192", "224"};
  const char* videoBitrates[kPresetCount] = {"40", "80", "128", "256", "512"};
  const char* frameRates[kPresetCount] = {"11", "11", "15", "15", "15"};
  struct Audio {
    const char* channels;
    const char* sample;
  };
  // The lowest preset's sound is also the only sound of the mono-only types, whatever the preset.
  const Audio mono22050 = {"1 channel, Mono", "22050"};
  const Audio stereoLadder[kPresetCount] = {mono22050,
                                            {"2 channels, Stereo", "32000"},
                                            {"2 channels, Stereo", "44100"},
                                            {"2 channels, Stereo", "44100"},
                                            {"2 channels, Stereo", "48000"}};

  for (int type = 0; type < kOutputTypeCount; ++type) {
    // Audio-only types, whose video lists keep whatever they held.
    const bool hasVideo = type != kOutputOgg && type != kOutputWav;
    // For these types every preset gives mono at 22050; AAC with preset 3, for instance, expects
    // "192", "1 channel, Mono" and "22050".
    const bool monoOnly = type == kOutputAac || type == kOutputAc3 || type == kOutputOgg;
    for (int preset = 0; preset < kPresetCount; ++preset) {
      SCOPED_TRACE("type " + std::to_string(type) + ", preset " + std::to_string(preset));
      // Mark the video lists so that an untouched one shows.
      f.videoSize.SetItemIndex(4);
      f.framerate.SetItemIndex(-1);
      f.videoBitrate.SetItemIndex(-1);
      // The type is chosen before the preset and each choice runs ApplyProfile, so the preset's
      // apply is the one checked.
      f.outputFiletype.UserSelects(type);
      f.profile.UserSelects(preset);

      EXPECT_EQ(f.audioBitrate.Text(), audioBitrates[preset]);
      const Audio audio = monoOnly ? mono22050 : stereoLadder[preset];
      EXPECT_EQ(f.audioChannels.Text(), audio.channels);
      EXPECT_EQ(f.audioSample.Text(), audio.sample);
      if (hasVideo) {
        EXPECT_EQ(f.videoSize.Text(), "176x144");
        EXPECT_EQ(f.framerate.Text(), frameRates[preset]);
        EXPECT_EQ(f.videoBitrate.Text(), videoBitrates[preset]);
      } else {
        EXPECT_EQ(f.videoSize.ItemIndex(), 4);
        EXPECT_EQ(f.framerate.ItemIndex(), -1);
        EXPECT_EQ(f.videoBitrate.ItemIndex(), -1);
      }
    }
  }
  // Across all 7 x 5 type and preset choices the custom step never ran.
  EXPECT_EQ(customApplied, 0);
}

// The enabled states depend on the output type alone, whichever type and
// profile were chosen before it (AMR after OGG enables the Options button).
TEST_F(ApplyProfileTest, OutputTypeAloneSetsTheEnabledStates) {
  struct States {
    bool profile, options, video;
  };
  // Rows indexed by output type: only the sixth greys out the profile list and the Options button,
  // and the sixth and seventh grey out the video lists.
  const States expected[kOutputTypeCount] = {
      {true, true, true}, {true, true, true},    {true, true, true},  {true, true, true},
      {true, true, true}, {false, false, false}, {true, true, false},
  };
  // A preset and a custom profile, to show that the states do not depend on the profile.
  for (int profile : {2, kFirstCustomProfile}) {
    for (int before = 0; before < kOutputTypeCount; ++before) {
      for (int type = 0; type < kOutputTypeCount; ++type) {
        SCOPED_TRACE("profile " + std::to_string(profile) + ", type " + std::to_string(before) + " then " +
                     std::to_string(type));
        // Set without applying; only the two output-type choices below run ApplyProfile.
        f.profile.SetItemIndex(profile);
        f.outputFiletype.UserSelects(before);
        // The earlier type goes first, so a state it left behind would show if the second choice
        // did not reset it.
        f.outputFiletype.UserSelects(type);
        const States& want = expected[type];
        EXPECT_EQ(f.profile.Enabled(), want.profile);
        EXPECT_EQ(f.btnOptions.Enabled(), want.options);
        for (auto* video : VideoSelectors()) EXPECT_EQ(video->Enabled(), want.video);
      }
    }
  }
}

TEST_F(ApplyProfileTest, AudioListsStayEnabledAndTheVolumeIsNeverTouched) {
  // Index 3 marks the volume list, which no type's apply may move.
  f.audioVolumeGain.SetItemIndex(3);
  for (int type = 0; type < kOutputTypeCount; ++type) {
    f.outputFiletype.UserSelects(type);
    for (auto* audio : AudioSelectors()) EXPECT_TRUE(audio->Enabled()) << "type " << type;
    EXPECT_EQ(f.audioVolumeGain.ItemIndex(), 3);
  }
}

TEST_F(ApplyProfileTest, OggAndWavKeepTheVideoSelections) {
  f.videoSize.SetItemIndex(3);
  f.framerate.SetItemIndex(0);
  f.videoBitrate.SetItemIndex(4);
  f.aspectratio.SetItemIndex(1);
  for (int type : {kOutputOgg, kOutputWav}) {
    f.outputFiletype.UserSelects(type);
    EXPECT_EQ(f.videoSize.ItemIndex(), 3);
    EXPECT_EQ(f.framerate.ItemIndex(), 0);
    EXPECT_EQ(f.videoBitrate.ItemIndex(), 4);
    EXPECT_EQ(f.aspectratio.ItemIndex(), 1);
  }
}

TEST_F(ApplyProfileTest, TheProfileStaysWhenTheOutputTypeChanges) {
  f.outputFiletype.UserSelects(kOutputMp3);
  f.profile.UserSelects(3);  // Excellent: stereo 44100
  EXPECT_EQ(f.audioChannels.Text(), "2 channels, Stereo");

  f.outputFiletype.UserSelects(kOutputAac);  // AAC's Excellent: mono 22050
  // The profile list keeps its index across the type change, and the new type's values for that
  // index are applied.
  EXPECT_EQ(f.profile.Text(), "Excellent Quality");
  EXPECT_EQ(f.audioBitrate.Text(), "192");
  EXPECT_EQ(f.audioChannels.Text(), "1 channel, Mono");
  EXPECT_EQ(f.audioSample.Text(), "22050");
}

TEST_F(ApplyProfileTest, CustomProfileSelectsItsEntryAndChangesNoOtherSelection) {
  f.outputFiletype.UserSelects(kOutputMp3);
  // kFirstCustomProfile + 1 is the second custom entry, which the custom list must then show.
  f.profile.UserSelects(kFirstCustomProfile + 1);
  const auto texts = OptionTexts();

  EXPECT_EQ(customApplied, 1);
  EXPECT_EQ(f.customProfile.Text(), "Second custom");

  // Another output type applies the custom profile again, not a preset.
  f.outputFiletype.UserSelects(kOutputWav);
  // The custom step runs a second time and the option lists keep the texts captured after the
  // first.
  EXPECT_EQ(customApplied, 2);
  EXPECT_EQ(OptionTexts(), texts);

  f.profile.UserSelects(kFirstCustomProfile);
  EXPECT_EQ(customApplied, 3);
  EXPECT_EQ(f.customProfile.Text(), "First custom");
}

TEST_F(ApplyProfileTest, WithoutSelectionOrCustomStepNothingBreaks) {
  const auto texts = OptionTexts();
  // With no profile selected, the OGG choice below must change no option text.
  f.profile.UserSelects(-1);
  f.outputFiletype.UserSelects(kOutputOgg);
  EXPECT_EQ(OptionTexts(), texts);
  EXPECT_FALSE(f.profile.Enabled());

  f.outputFiletype.SetItemIndex(kOutputWav);
  f.profile.SetItemIndex(kFirstCustomProfile);
  // Called directly with no callback: the custom list still moves to the first entry, index 0, and
  // nothing else changes.
  ApplyProfile(f.controls, nullptr);
  EXPECT_EQ(f.customProfile.ItemIndex(), 0);
  EXPECT_EQ(OptionTexts(), texts);
}

// A greyed-out profile list is not in use: OGG converts with its own preset
// whatever custom profile was chosen for another type, and the custom
// profile is in use again once a type offers the list.
TEST_F(ApplyProfileTest, ACustomProfileDoesNotReachATypeWithoutAProfileChoice) {
  f.outputFiletype.UserSelects(kOutputMp3);
  f.profile.UserSelects(kFirstCustomProfile);
  // Changes two lists by hand after the custom profile, so a later preset apply shows through
  // PresetMatches.
  f.audioBitrate.SetText("192");
  f.audioChannels.SetItemIndex(0);
  EXPECT_TRUE(CustomProfileApplies(f.controls));

  // The profile list greys out for OGG: the custom profile no longer applies and OGG's own preset
  // 2 is set.
  f.outputFiletype.UserSelects(kOutputOgg);
  EXPECT_FALSE(CustomProfileApplies(f.controls));
  EXPECT_EQ(customApplied, 1) << "chosen with MP3 only";
  EXPECT_EQ(f.profile.ItemIndex(), kFirstCustomProfile) << "the list keeps showing the choice, greyed out";
  EXPECT_TRUE(PresetMatches(f.controls, 2)) << "OGG's Normal Quality, the list's default";

  // MP3 offers the list again, so the custom profile still selected there is applied a second
  // time.
  f.outputFiletype.UserSelects(kOutputMp3);
  EXPECT_EQ(customApplied, 2);
}

}  // namespace
}  // namespace sonvarro
