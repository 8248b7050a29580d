// Which carried sets of the player's files are refused, and why, before anything is stored.
#include "store/CarriedSet.h"

#include <gtest/gtest.h>

#include <map>

#include "store/RecordLayout.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

// Feeds sets of files, built in memory, to the two checks a carried set goes through and compares
// the fault and the file name they report. CarriedEntriesRefusal sees just names and claimed
// sizes, while CarriedSetRefusal, reached through Judge, sees the bytes. The helpers build a set
// that is accepted, and the damage tests change one file of it at a time, so a refusal points to
// that change. An empty optional means the set is taken.
std::u16string CatalogueReading(int32_t) { return u"あいうえお"; }

// The title board saved before the first question: a record every load takes.
TDataRec TitleRec() {
  TDataRec r;
  r.NN = 3;
  r.LeafCount = 9;
  r.MondaiCount = 1;
  r.OldKaitoranMojiCount = 1;
  int pos = 1;
  // Numbers the cells 1 to 9 row by row: row 1, column 2 gets 6.
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) r.RecordMap[row][c] = TSavedCell{-1, 0, pos++, false};
  r.RecordMap[0][0].OldMondaiNo = -1;
  return r;
}

// Copies the packed image by its range, so zero bytes inside it do not cut the string short.
std::string Bytes(const TDataRec& r) {
  const TRecordImage image = Pack(r);
  return std::string(image.begin(), image.end());
}

std::string TitleRecord() { return Bytes(TitleRec()); }

// Changes NN alone; LeafCount stays 9 and the map keeps its nine cells, so a refusal comes down to
// NN.
std::string SideOf(int nn) {
  TDataRec r = TitleRec();
  r.NN = nn;
  return Bytes(r);
}

const std::string kSettei = "[Kaitoran]\r\nStr=\r\n[OldKaitoran]\r\nStr=\r\n";
std::string Collection() { return "いぬもあるけばぼうにあたる\r\n"; }

// Two records, each with its settings file, and two files that need no partner. It is returned by
// value, so a test can damage its own copy.
std::vector<CarriedFile> GoodSet() {
  return {{"record_easy.dat", TitleRecord()}, {"Settei_Easy.ini", kSettei},
          {"record_hard.dat", TitleRecord()}, {"Settei_Hard.ini", kSettei},
          {"NewTuikamondai.txt", std::string(14, '\n')}, {"Zukan.txt", Collection()}};
}

// The last callback answers nothing for any string and CatalogueReading gives one reading for any
// number, so the verdict depends on the files.
std::optional<CarryRefusal> Judge(const std::vector<CarriedFile>& files) {
  return CarriedSetRefusal(files, CatalogueReading, [](const std::string&) { return std::nullopt; });
}

TEST(CarriedSet, TheWholeSetAndAnyOneOfItsFilesAloneAreTaken) {
  EXPECT_EQ(Judge(GoodSet()), std::nullopt);
  EXPECT_EQ(Judge({{"Zukan.txt", Collection()}}), std::nullopt);
  // The contents of this file are not judged. A record or a settings file alone is refused
  // instead, as the last test shows.
  EXPECT_EQ(Judge({{"NewTuikamondai.txt", "anything at all"}}), std::nullopt);
}

// The file stays empty when the fault lies with the set as a whole and not with one entry: too
// many entries, or none.
struct EntriesCase {
  const char* what;
  std::vector<CarriedEntry> entries;
  CarryFault fault;
  std::string file;
};

class CarriedEntries : public testing::TestWithParam<EntriesCase> {};

TEST_P(CarriedEntries, AreRefusedBeforeAnythingIsInflated) {
  const auto refusal = CarriedEntriesRefusal(GetParam().entries);
  ASSERT_TRUE(refusal) << GetParam().what;
  EXPECT_EQ(refusal->fault, GetParam().fault);
  EXPECT_EQ(refusal->file, GetParam().file);
}

// Names must match exactly, without a folder and in the same case. The seven entries a to g are
// all foreign names too, yet the expected fault is TooMany: the count is judged before the names.
// Likewise 1ull << 40 is merely a claimed size, refused with no bytes behind it.
const std::vector<EntriesCase> kEntries = {
    {"a path up and out", {{"../x", 1}}, CarryFault::NotOurs, "../x"},
    {"an absolute path", {{"/etc/x", 1}}, CarryFault::NotOurs, "/etc/x"},
    {"our name under a path up", {{"../Zukan.txt", 1}}, CarryFault::NotOurs, "../Zukan.txt"},
    {"our name in a folder", {{"NumabeTokagesanData/Zukan.txt", 1}}, CarryFault::NotOurs, "NumabeTokagesanData/Zukan.txt"},
    {"a folder entry", {{"NumabeTokagesanData/", 0}}, CarryFault::NotOurs, "NumabeTokagesanData/"},
    {"another file", {{"Zukan.txt", 5}, {"notes.txt", 5}}, CarryFault::NotOurs, "notes.txt"},
    {"a name in another case", {{"zukan.txt", 5}}, CarryFault::NotOurs, "zukan.txt"},
    {"one file twice", {{"Zukan.txt", 5}, {"Zukan.txt", 5}}, CarryFault::Twice, "Zukan.txt"},
    {"a bomb's claim", {{"record_easy.dat", 1ull << 40}}, CarryFault::TooLarge, "record_easy.dat"},
    {"just past the largest", {{"Zukan.txt", kLargestCarriedFile + 1}}, CarryFault::TooLarge, "Zukan.txt"},
    {"more entries than our files",
     {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}},
     CarryFault::TooMany,
     ""},
    {"nothing", {}, CarryFault::Empty, ""},
};

// Numbered names, Case0 to Case11, because the descriptions hold spaces and gtest names may not.
// Moving a row renames its test.
INSTANTIATE_TEST_SUITE_P(Table, CarriedEntries, testing::ValuesIn(kEntries),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CarriedSet, ADamagedFileIsRefusedByName) {
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
    CarryFault fault;
    std::string file;
  };
  // The oversized collection is plain ASCII, so its encoding gives no reason to refuse it and the
  // size must.
  const std::vector<Case> cases = {
      {"a truncated record", "record_easy.dat", TitleRecord().substr(0, 1000), CarryFault::Record, "record_easy.dat"},
      {"an empty record", "record_hard.dat", "", CarryFault::Record, "record_hard.dat"},
      {"a board no window shows", "record_hard.dat", SideOf(12), CarryFault::Record, "record_hard.dat"},
      {"a collection in Shift_JIS", "Zukan.txt", cp932::Encode(u"いぬもあるけば\r\n"), CarryFault::Collection, "Zukan.txt"},
      {"a collection too large", "Zukan.txt", std::string(kLargestCarriedFile + 1, 'a'), CarryFault::TooLarge, "Zukan.txt"},
  };
  for (const Case& c : cases) {
    std::vector<CarriedFile> set = GoodSet();
    for (CarriedFile& f : set) {
      // Replaces the bytes and leaves the other five files intact, so both pairs stay complete and
      // Unpaired cannot mask the expected fault. A name missing from GoodSet would change nothing
      // and fail the assertion below.
      if (f.name == c.name) f.bytes = c.bytes;
    }
    const auto refusal = Judge(set);
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->fault, c.fault) << c.what;
    EXPECT_EQ(refusal->file, c.file) << c.what;
  }
}

// The pairing holds both ways; for settings without a record, the file reported is the one that is
// present.
TEST(CarriedSet, ARecordComesWithItsSettingsFile) {
  const auto alone = Judge({{"record_hard.dat", TitleRecord()}});
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->fault, CarryFault::Unpaired);
  const auto settingsAlone = Judge({{"Settei_Easy.ini", kSettei}});
  ASSERT_TRUE(settingsAlone);
  EXPECT_EQ(settingsAlone->fault, CarryFault::Unpaired);
  EXPECT_EQ(settingsAlone->file, "Settei_Easy.ini");
}

}  // namespace
}  // namespace numabe
