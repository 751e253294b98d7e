// Booleans, 2D vectors and string arrays in the save, under the stored forms
// that saves of earlier builds already hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "game/core/prefs_x.h"

namespace {

using game::PrefsX;
using Strings = std::vector<std::string>;

// A fresh in-memory save with its own log.
struct Save {
  // Must stay above `owned`: members are built in declaration order and destroyed in reverse, so
  // the log exists before the save is opened with it and outlives it.
  engine::Log log;
  std::unique_ptr<engine::Prefs> owned = engine::Prefs::OpenInMemory(log);
  engine::Prefs& prefs = *owned;
};

// --- Booleans ------------------------------------------------------------------

TEST(PrefsX, BooleansAreStoredAsTheIntegersOneAndZeroAndReadBack) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::SetBool(prefs, "TutorialLaunchDone", true));
  EXPECT_EQ(prefs.Find("TutorialLaunchDone")->kind(), engine::Prefs::Kind::Int);
  EXPECT_EQ(prefs.GetInt("TutorialLaunchDone"), 1);
  // The default passed is the opposite of the stored value, so a read that fell back to it would
  // fail. The false case below does the same.
  EXPECT_TRUE(PrefsX::GetBool(prefs, "TutorialLaunchDone", false));

  EXPECT_TRUE(PrefsX::SetBool(prefs, "TutorialLaunchDone", false));
  EXPECT_EQ(prefs.GetInt("TutorialLaunchDone"), 0);
  EXPECT_FALSE(PrefsX::GetBool(prefs, "TutorialLaunchDone", true));
}

TEST(PrefsX, OnlyAStoredOneReadsAsTrue) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  const struct {
    int stored;
    bool expected;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // The default is true throughout, so the false results for 2 and -1 come from the stored number
  // and not from a fallback.
  for (const auto& c : cases) {
    prefs.SetInt("flag", c.stored);
    EXPECT_EQ(PrefsX::GetBool(prefs, "flag", true), c.expected) << "stored " << c.stored;
  }
}

TEST(PrefsX, AMissingBooleanReadsAsItsDefault) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::GetBool(prefs, "missing", true));
  EXPECT_FALSE(PrefsX::GetBool(prefs, "missing", false));
  EXPECT_FALSE(prefs.HasKey("missing")) << "reading stores nothing";
}

// --- 2D vectors and float arrays ---------------------------------------------------

TEST(PrefsX, AVectorIsStoredAsABase64FloatArrayOfLittleEndianFloats) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::SetVector2(prefs, "level_distance3", {100.0f, 250.0f}));
  // One type byte and two 4-byte floats make 9 bytes, which Base64 turns into 12 characters
  // without padding.
  EXPECT_EQ(prefs.GetString("level_distance3"), "AAAAyEIAAHpD");
  EXPECT_EQ(PrefsX::GetVector2(prefs, "level_distance3"), glm::vec2(100.0f, 250.0f));
}

TEST(PrefsX, VectorsRoundTripExactly) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // The values cover zeros, negatives, and magnitudes close to both ends of the float range. Text
  // with rounded decimals would lose some of them.
  for (const glm::vec2 v : {glm::vec2(0.0f), glm::vec2(-1.5f, 3.25f), glm::vec2(1e-30f, -3.4e38f),
                            glm::vec2(123456.789f, -0.0f)}) {
    PrefsX::SetVector2(prefs, "v", v);
    EXPECT_EQ(PrefsX::GetVector2(prefs, "v", glm::vec2(7.0f)), v) << v.x << ", " << v.y;
  }
}

TEST(PrefsX, AMissingVectorReadsAsItsDefault) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_EQ(PrefsX::GetVector2(prefs, "missing", glm::vec2(3.0f, -4.0f)), glm::vec2(3.0f, -4.0f));
  EXPECT_EQ(PrefsX::GetVector2(prefs, "missing"), glm::vec2(0.0f));
}

TEST(PrefsX, AStoredTextThatIsNotATwoElementFloatArrayReadsAsTheZeroVector) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // A valid text for two floats has 12 characters for its 9 bytes; each row breaks one part of
  // that form.
  const char* rejected[] = {
      "Aw==|",         // the empty string array
      "",              // nothing
      "AQAAyEIAAHpD",  // type code 1 (Int32) instead of 0
      "AAAAyEIAAHo=",  // 8 bytes: not 1 + 4k
      "AAAAwD8=",      // one element only
      "AAAA*EIAAHpD",  // not Base64
      "AAAAyEIAAHp",   // a partial Base64 group
      "AAAAyEIAAH=D",  // padding inside the text
  };
  for (const char* text : rejected) {
    prefs.SetString("v", text);
    // The default of 9 must not come back: it is meant for a missing key, while a key that is
    // present but unreadable gives zero.
    EXPECT_EQ(PrefsX::GetVector2(prefs, "v", glm::vec2(9.0f)), glm::vec2(0.0f)) << '"' << text << '"';
  }
  prefs.SetInt("v", 5);
  EXPECT_EQ(PrefsX::GetVector2(prefs, "v", glm::vec2(9.0f)), glm::vec2(0.0f)) << "a key of another kind";
}

TEST(PrefsX, FloatArraysOfEveryPaddingLengthRoundTrip) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // An array of n floats takes 1 + 4n bytes, so 0 to 3 floats give 1, 5, 9 and 13 bytes. Those
  // leave 1, 2, 0 and 1 over a multiple of three, hence two, one, no and two padding signs.
  const struct {
    std::vector<float> values;
    const char* stored;
  } cases[] = {
      {{}, "AA=="},
      {{1.5f}, "AAAAwD8="},
      {{100.0f, 250.0f}, "AAAAyEIAAHpD"},
      {{1.0f, 2.0f, 3.0f}, "AAAAgD8AAABAAABAQA=="},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(PrefsX::SetFloatArray(prefs, "f", c.values));
    EXPECT_EQ(prefs.GetString("f"), c.stored);
    EXPECT_EQ(PrefsX::GetFloatArray(prefs, "f"), c.values) << c.stored;
  }
  // A missing key and a stored empty array both read as empty here; HasKey tells them apart.
  EXPECT_TRUE(PrefsX::GetFloatArray(prefs, "missing").empty());
}

// --- String arrays ------------------------------------------------------------------

TEST(PrefsX, AStringArrayIsStoredAsBase64LengthsASeparatorAndTheStrings) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::SetStringArray(prefs, "unlocked_items", Strings{"ab", "hello"}));
  // The header holds the type byte and one length byte per string, here 3 bytes in 4 characters.
  // The lengths 2 and 5 are what split "abhello" again, as nothing stands between the strings.
  EXPECT_EQ(prefs.GetString("unlocked_items"), "AwIF|abhello");
  EXPECT_EQ(PrefsX::GetStringArray(prefs, "unlocked_items"), (Strings{"ab", "hello"}));
}

TEST(PrefsX, EmptyArrayIsStoredAsHeaderAndSeparatorAndReadsBackEmpty) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::SetStringArray(prefs, "rejected_item_keys", Strings{}));
  EXPECT_EQ(prefs.GetString("rejected_item_keys"), "Aw==|");
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "rejected_item_keys").empty());
  // The default and its count apply only when the key is absent.
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "rejected_item_keys", "default", 3).empty())
      << "an empty array is not a missing key";
}

TEST(PrefsX, LengthsCountUtf16CodeUnits) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // "é" is one unit in two UTF-8 bytes; the emoji is a surrogate pair in four.
  EXPECT_TRUE(PrefsX::SetStringArray(prefs, "s", Strings{"\u00e9", "\U0001F600"}));
  // The stored lengths are 1 and 2, where counting UTF-8 bytes would have given 2 and 4.
  EXPECT_EQ(prefs.GetString("s"), "AwEC|\u00e9\U0001F600");
}

TEST(PrefsX, StringArraysRoundTripUnchanged) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // Strings may contain the separator, since Base64 has no such character and the first one in the
  // text therefore ends the header. 255 is the most a length byte can hold. The string with a NUL
  // inside needs its explicit size of 10, or it would be cut after "nul".
  const Strings cases[] = {
      {"a|b", "", "|", "x"},
      {"", "", ""},
      {"h\u00e9llo", "\u65e5\u672c", "\U0001F600x", "plain"},
      {std::string(255, 'z'), std::string(128, 'q')},
      {std::string("nul\0inside", 10)},
      // Bytes that are not UTF-8: the end of one element and the start of the next would read as one
      // character if the lengths were counted on the joined text.
      {"\xC9", "\xBE"},
      {"a\xE2\x82", "\xAC", "\xF0\x9F", "\x98\x80"},
      {"\xFF\xFE", "", "\x80\x80\x80"},
      {"", "", "~\xC9", "\x82", "", "",
       "\xC9\xBE"},  // found by the fuzzer: two splits fit the UTF-16 lengths
  };
  for (const Strings& values : cases) {
    ASSERT_TRUE(PrefsX::SetStringArray(prefs, "s", values));
    EXPECT_EQ(PrefsX::GetStringArray(prefs, "s"), values) << prefs.GetString("s");
  }
}

TEST(PrefsX, AnElementOverTheLengthLimitIsRefusedAndTheKeyKeepsItsValue) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // Sizes in code units: 127 emoji are 254 units and fit; 128 are 256 and do not,
  // while 128 two-byte letters are only 128 units although 256 bytes.
  std::string emoji127;
  for (int i = 0; i < 127; ++i) emoji127 += "\U0001F600";
  std::string accents128;
  for (int i = 0; i < 128; ++i) accents128 += "\u00e9";
  EXPECT_TRUE(PrefsX::SetStringArray(prefs, "s", Strings{emoji127, accents128}));

  // Kept to show that a refused write leaves the earlier value in place.
  const std::string before = prefs.GetString("s");
  const struct {
    std::string tooLong;
    const char* what;
  } cases[] = {
      {std::string(256, 'x'), "256 ASCII letters"},
      {emoji127 + "\U0001F600", "128 emoji"},
      {accents128 + accents128, "256 accented letters"},
  };
  for (const auto& c : cases) {
    // An acceptable element comes first, so every length has to be checked before anything is
    // stored.
    EXPECT_FALSE(PrefsX::SetStringArray(prefs, "s", Strings{"ok", c.tooLong})) << c.what;
    EXPECT_EQ(prefs.GetString("s"), before) << c.what;
  }
  EXPECT_FALSE(PrefsX::SetStringArray(prefs, "never", Strings{std::string(256, 'x')}));
  EXPECT_FALSE(prefs.HasKey("never"));
}

// The overload taking optionals refuses the whole array if one element is absent. An empty string
// is a different matter: it is a proper element.
TEST(PrefsX, AnAbsentElementIsRefusedAndTheKeyKeepsItsValue) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  PrefsX::SetStringArray(prefs, "s", Strings{"kept"});
  const std::vector<std::optional<std::string>> withGap{"a", std::nullopt, "c"};
  EXPECT_FALSE(PrefsX::SetStringArray(prefs, "s", withGap));
  EXPECT_EQ(PrefsX::GetStringArray(prefs, "s"), (Strings{"kept"}));

  const std::vector<std::optional<std::string>> complete{"a", "", "c"};
  EXPECT_TRUE(PrefsX::SetStringArray(prefs, "s", complete));
  // The lengths are 1, 0 and 1, so the empty middle element survives although it adds nothing
  // after the separator.
  EXPECT_EQ(prefs.GetString("s"), "AwEAAQ==|ac");
}

TEST(PrefsX, RejectedStringArrayTextsReadAsEmptyArrays) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // Each row spoils one part of the form. In "abhell" the lengths ask for 2 + 5 = 7 units and only
  // 6 are there. In the last row a length of 1 would cut the emoji, which takes 2 units, in half.
  const struct {
    const char* stored;
    const char* why;
  } cases[] = {
      {"", "nothing"},
      {"AwIFabhello", "no separator"},
      {"|abhello", "separator at 0"},
      {"AwI|ab", "separator at 3"},
      {"AgIF|abhello", "type code 2 (Bool)"},
      {"A*IF|abhello", "header not Base64"},
      {"AwIF=|abhello", "header a partial Base64 group"},
      {"AwIF|abhell", "the last string runs past the text"},
      {"AwE=|\U0001F600", "a length ending inside a surrogate pair"},
  };
  for (const auto& c : cases) {
    prefs.SetString("s", c.stored);
    // A bad text is dropped whole: "abhell" still holds a complete "ab", yet no partial array
    // comes back.
    EXPECT_TRUE(PrefsX::GetStringArray(prefs, "s").empty()) << c.why;
  }
  prefs.SetFloat("s", 1.0f);
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "s").empty()) << "a key of another kind";
}

TEST(PrefsX, LaterSeparatorsBelongToTheStringsAndTrailingTextIsIgnored) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  // The first separator ends the header. Of the rest, "a||hello world", the length 2 takes "a|",
  // the length 5 takes "|hell", and "o world" is left over.
  prefs.SetString("s", "AwIF|a||hello world");
  EXPECT_EQ(PrefsX::GetStringArray(prefs, "s"), (Strings{"a|", "|hell"}));
}

TEST(PrefsX, AMissingStringArrayGivesEmptyOrTheRequestedDefaults) {
  Save save;
  engine::Prefs& prefs = save.prefs;
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "missing").empty());
  EXPECT_EQ(PrefsX::GetStringArray(prefs, "missing", "none", 3), (Strings{"none", "none", "none"}));
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "missing", "none", 0).empty());
  // A count of zero or below asks for no defaults and gives an empty array instead of an error.
  EXPECT_TRUE(PrefsX::GetStringArray(prefs, "missing", "none", -2).empty());
  PrefsX::SetStringArray(prefs, "present", Strings{"x"});
  // One stored element comes back as one; the requested count of 3 doesn't pad an array that
  // exists.
  EXPECT_EQ(PrefsX::GetStringArray(prefs, "present", "none", 3), (Strings{"x"}));
}

}  // namespace
