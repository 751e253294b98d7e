// The save against real files: persistence of each kind, damaged files, rows
// that do not fit their kind, failed writes and the on-disk schema.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

// A fresh folder per test: tests may run in parallel processes.
struct TempDir {
  // The test name makes a folder easy to recognise; the random number keeps apart two processes
  // that run the same test.
  fs::path path =
      fs::temp_directory_path() /
      ("prefs_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(std::random_device{}()));
  TempDir() { fs::create_directories(path); }
  // Passing an error_code makes a failed removal silent. The throwing overload could end the whole
  // run from inside a destructor.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Each call gives a separate log, so the exact error and warning counts asserted below start from
// zero.
Log QuietLog() {
  Log log;
  log.SetEcho(false);
  return log;
}

// A raw connection, to look at or tamper with the file behind the save's back.
struct RawDb {
  sqlite3* db = nullptr;
  // SQLite creates a database that does not exist yet, so this serves both to alter a finished
  // save and to build one from nothing.
  explicit RawDb(const fs::path& file) { sqlite3_open(file.string().c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  // ASSERT_EQ leaves only this function when it fails: the calling test is marked failed but runs
  // on.
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Gives the first column of the first row as text, or an empty string when there is no row.
  // SQLite converts numbers, so a count of 2 comes back as "2".
  std::string Text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    std::string text;
    if (sqlite3_step(s) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The column's bytes belong to the statement and are copied out before this. A statement left
    // open would also make sqlite3_close refuse to close the connection.
    sqlite3_finalize(s);
    return text;
  }
};

// Binary mode leaves every byte as it is, so comparing two results compares the files exactly.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed before the
// next statement opens the file.
void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Keeps the order Entries() gives. The tests compare against alphabetical lists without sorting,
// so they also check that order.
std::vector<std::string> Keys(const Prefs& prefs) {
  std::vector<std::string> keys;
  for (const Prefs::Entry& e : prefs.Entries()) keys.push_back(e.key);
  return keys;
}

TEST(Prefs, ValuesOfEveryKindSurviveCloseAndReopen) {
  TempDir dir;
  // Neither "nested" nor "folder" exists yet, so opening the save has to create its parent
  // folders.
  const fs::path file = dir.path / "nested" / "folder" / "prefs.sqlite3";
  Log log = QuietLog();
  constexpr char kAwkward[] = "tab\there, line\nbreak, nul\0inside, \xC3\xA9";
  // The length is given because construction from a bare pointer would stop at the embedded nul.
  // sizeof also counts the closing terminator, hence the minus one.
  const std::string awkward(kAwkward, sizeof kAwkward - 1);
  {
    auto prefs = Prefs::OpenFile(file, log);
    EXPECT_TRUE(prefs->SetInt("money", 5));
    EXPECT_TRUE(prefs->SetInt("min", INT_MIN));
    EXPECT_TRUE(prefs->SetInt("max", INT_MAX));
    EXPECT_TRUE(prefs->SetFloat("volume", 0.1f));
    // This is below the smallest normal float, about 1.2e-38, so it survives only if storage
    // neither rounds nor flushes subnormal values.
    EXPECT_TRUE(prefs->SetFloat("tiny", -1.0e-40f));
    EXPECT_TRUE(prefs->SetString("name", awkward));
    EXPECT_TRUE(prefs->SetString("empty", ""));
    EXPECT_TRUE(prefs->SetString("car", "first"));
    EXPECT_TRUE(prefs->SetInt("car", 3));  // a key may change kind
  }
  auto prefs = Prefs::OpenFile(file, log);
  EXPECT_EQ(prefs->GetInt("money"), 5);
  EXPECT_EQ(prefs->GetInt("min"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("max"), INT_MAX);
  EXPECT_EQ(prefs->GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs->GetFloat("tiny"), -1.0e-40f);
  EXPECT_EQ(prefs->GetString("name"), awkward);
  // Find tells a stored empty string from a key that is absent; the assertion also guards the
  // dereference below.
  ASSERT_NE(prefs->Find("empty"), nullptr);
  EXPECT_EQ(prefs->Find("empty")->kind(), Prefs::Kind::String);
  EXPECT_EQ(prefs->Find("car")->kind(), Prefs::Kind::Int);
  EXPECT_EQ(prefs->GetInt("car"), 3);
  // "car" was set last and comes first: the order is by key, not by insertion.
  EXPECT_EQ(Keys(*prefs),
            (std::vector<std::string>{"car", "empty", "max", "min", "money", "name", "tiny", "volume"}));
  EXPECT_EQ(log.ErrorCount() + log.WarningCount(), 0);
}

TEST(Prefs, AKeyOfAnotherKindReadsAsTheDefault) {
  Log log = QuietLog();
  auto prefs = Prefs::OpenInMemory(log);
  prefs->SetInt("i", 1);
  prefs->SetFloat("f", 2.5f);
  prefs->SetString("s", "text");
  // Every key goes through all three getters. For "f", GetInt gives -7, GetFloat gives 2.5 and
  // GetString gives "dflt", while HasKey is true; only "missing" gets the default from all of
  // them.
  for (const char* key : {"i", "f", "s", "missing"}) {
    SCOPED_TRACE(key);
    const std::string k = key;
    EXPECT_EQ(prefs->GetInt(key, -7), k == "i" ? 1 : -7);
    EXPECT_EQ(prefs->GetFloat(key, -7.0f), k == "f" ? 2.5f : -7.0f);
    EXPECT_EQ(prefs->GetString(key, "dflt"), k == "s" ? "text" : "dflt");
    EXPECT_EQ(prefs->HasKey(key), k != "missing");
  }
  EXPECT_EQ(Prefs::KindName(Prefs::Kind::Float), "float");
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(Prefs, DeleteKeyAndDeleteAllPersist) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  {
    auto prefs = Prefs::OpenFile(file, log);
    for (const char* key : {"a", "b", "c"}) prefs->SetInt(key, 1);
    EXPECT_TRUE(prefs->DeleteKey("b"));
    // Deleting a key that was never there counts as success: false is for a write that failed.
    EXPECT_TRUE(prefs->DeleteKey("never-set"));
    EXPECT_FALSE(prefs->HasKey("b"));
  }
  {
    auto prefs = Prefs::OpenFile(file, log);
    EXPECT_EQ(Keys(*prefs), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_TRUE(prefs->Entries().empty());
  }
  // A third opening is needed because the empty list above could come from memory alone.
  EXPECT_TRUE(Prefs::OpenFile(file, log)->Entries().empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Names in the folder that carry the ".corrupt-" stamp, sorted.
std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos)
      names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, and callers compare whole lists and read the first
  // element.
  std::sort(names.begin(), names.end());
  return names;
}

// 300 values of 200 bytes make at least 60,000 bytes, which span many database pages, so half the
// file lacks pages that the rest refers to. The inner scope closes the save first, so that the
// rows are in the main file and not in a journal beside it when the size is taken.
void MakeTruncated(const fs::path& file) {
  {
    Log log = QuietLog();
    auto prefs = Prefs::OpenFile(file, log);
    for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Each maker leaves a damaged prefs.sqlite3 in the folder.
struct Damage {
  const char* name;
  // Called with a path in a new, empty folder, so the maker has to create the file itself.
  std::function<void(const fs::path& file)> make;
};

// The cases run from bytes that are no database to sound databases with the wrong tables. SQLite
// takes a file of zero bytes for a valid empty database, so that case and the last one need a
// check for the table itself.
const Damage kDamages[] = {
    {"text instead of a database", [](const fs::path& file) { WriteAll(file, std::string(4096, 'x')); }},
    {"truncated database", MakeTruncated},
    {"index out of step with its table",
     [](const fs::path& file) {
       {
         Log log = QuietLog();
         Prefs::OpenFile(file, log)->SetString("name", "Ann");
       }
       // The index is built over kind, then its definition is rewritten to claim value. Its entry
       // still holds 'string' where the definition now calls for 'Ann'. The table's own row is
       // intact, so reading the table alone would not show the damage.
       RawDb(file).Exec(
           "CREATE INDEX by_kind ON prefs(kind); PRAGMA writable_schema=ON; "
           "UPDATE sqlite_master SET sql = 'CREATE INDEX by_kind ON prefs(value)' WHERE name = 'by_kind'");
     }},
    {"table of another shape",
     [](const fs::path& file) { RawDb(file).Exec("CREATE TABLE prefs(something_else)"); }},
    {"zero bytes", [](const fs::path& file) { WriteAll(file, ""); }},
    {"database without the prefs table",
     [](const fs::path& file) { RawDb(file).Exec("CREATE TABLE scores(x)"); }},
};

TEST(Prefs, DamagedFileIsMovedAsideAndAFreshSaveIsUsed) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    damage.make(file);
    // Taken before the save is opened, as the reference for the copy moved aside.
    const std::string damagedBytes = ReadAll(file);

    Log log = QuietLog();
    auto prefs = Prefs::OpenFile(file, log);
    EXPECT_TRUE(prefs->Entries().empty());
    EXPECT_TRUE(prefs->SetInt("money", 5));
    // Closes the save, so the 5 read next comes from the new file and not from this object's
    // memory.
    prefs.reset();
    EXPECT_EQ(Prefs::OpenFile(file, log)->GetInt("money"), 5);

    const std::vector<std::string> movedNames = MovedAside(dir.path);
    ASSERT_EQ(movedNames.size(), 1u);
    EXPECT_TRUE(std::regex_match(movedNames[0], std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)")))
        << movedNames[0];
    // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of raw bytes.
    EXPECT_TRUE(ReadAll(dir.path / movedNames[0]) == damagedBytes) << "the damaged file is kept as found";

    // The log saw two openings. Only the first may report an error, since the second finds the
    // fresh save.
    ASSERT_EQ(log.ErrorCount(), 1);
    const engine::LogEntry& error = log.Entries().front();
    EXPECT_EQ(error.tag, "PREFS");
    EXPECT_NE(error.message.find(file.string()), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(movedNames[0]), std::string::npos) << error.message;
  }
}

TEST(Prefs, AFileSqliteMayOnlyReadIsMovedAsideAndItsProgressCarriedIntoAFreshSave) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  {
    Log log = QuietLog();
    auto prefs = Prefs::OpenFile(file, log);
    prefs->SetInt("main_money", 120);
    prefs->SetString("name", "Ann");
  }
  // A write version above 2 in the header: SQLite then opens the file for reading only.
  RawDb(file).Exec("PRAGMA journal_mode=DELETE");
  std::string bytes = ReadAll(file);
  // Offset 18 is the write version and offset 19 the read version. Leaving WAL mode set both to 1,
  // so raising the first alone keeps the file readable.
  bytes[18] = 3;
  WriteAll(file, bytes);

  Log log = QuietLog();
  {
    auto prefs = Prefs::OpenFile(file, log);
    EXPECT_EQ(prefs->GetInt("main_money"), 120);
    // Succeeds only if the open save is no longer the file SQLite refuses to write.
    EXPECT_TRUE(prefs->SetInt("main_money", 77));
  }
  auto again = Prefs::OpenFile(file, log);
  EXPECT_EQ(again->GetInt("main_money"), 77);
  EXPECT_EQ(again->GetString("name"), "Ann");
  // Still one after two openings: the fresh save is not moved aside in its turn.
  EXPECT_EQ(MovedAside(dir.path).size(), 1u);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Prefs, AnOutOfRangeIntegerReadsAsTheNearerEndWithOneWarningNamingTheKey) {
  Log log = QuietLog();
  auto prefs = Prefs::OpenInMemory(log);
  prefs->SetInt("level", INT_MAX);
  prefs->SetInt("deposit", INT_MIN);
  // INT_MAX is cut to 10 and INT_MIN, further down, to 0. The repeated call must give the same
  // answer without a second warning.
  EXPECT_EQ(prefs->GetIntInRange("level", 0, 10), 10);
  EXPECT_EQ(prefs->GetIntInRange("level", 0, 10), 10);
  EXPECT_EQ(prefs->GetIntInRange("deposit", 0, 10), 0);
  // An absent key gives the default, 4, and adds no warning to the two counted below.
  EXPECT_EQ(prefs->GetIntInRange("missing", 0, 10, 4), 4);
  EXPECT_EQ(prefs->GetInt("level"), INT_MAX) << "the stored value is left as it is";
  ASSERT_EQ(log.WarningCount(), 2) << "one warning per key";
  EXPECT_TRUE(log.Contains("'level'"));
  EXPECT_TRUE(log.Contains("'deposit'"));
}

TEST(Prefs, TwoDamagedSavesInOneSecondKeepBothCopies) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  WriteAll(file, "first garbage");
  Prefs::OpenFile(file, log).reset();
  // The first opening left a fresh save at this path; it goes before the second damaged file takes
  // its place.
  fs::remove(file);
  WriteAll(file, "second garbage");
  Prefs::OpenFile(file, log).reset();
  std::vector<std::string> kept;
  for (const std::string& name : MovedAside(dir.path)) kept.push_back(ReadAll(dir.path / name));
  // Sorted by content, so the result does not depend on how the two copies are named.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// SQLite removes the journal side files when the last connection closes, so
// they only outlive the damaged save when another process still has it open.
TEST(Prefs, DamagedFileOpenElsewhereHasItsSideFilesMovedWithIt) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  // Stays open to the end of the test, which keeps the -wal and -shm files in existence while the
  // save is moved.
  RawDb other(file);
  other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE prefs(something_else)");
  Log log = QuietLog();
  Prefs::OpenFile(file, log);
  const std::vector<std::string> moved = MovedAside(dir.path);
  ASSERT_EQ(moved.size(), 3u);
  const std::string stamp = moved[0].substr(moved[0].find(".corrupt-"));
  // All three names must carry the same stamp, so the set can be matched up again. The main file
  // comes last because '-' sorts before '.'.
  EXPECT_EQ(moved, (std::vector<std::string>{"prefs.sqlite3-shm" + stamp, "prefs.sqlite3-wal" + stamp,
                                             "prefs.sqlite3" + stamp}));
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Prefs, UnusableFolderFallsBackToAnInMemorySave) {
  TempDir dir;
  WriteAll(dir.path / "not-a-folder", "");  // works even as root, unlike a read-only folder
  Log log = QuietLog();
  auto prefs = Prefs::OpenFile(dir.path / "not-a-folder" / "prefs.sqlite3", log);
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->SetInt("money", 5));
  EXPECT_EQ(prefs->GetInt("money"), 5);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("not-a-folder"));
  EXPECT_FALSE(prefs->KeptOnDisk()) << "callers that must persist can tell";
  EXPECT_TRUE(Prefs::OpenFile(dir.path / "prefs.sqlite3", log)->KeptOnDisk());
}

TEST(Prefs, RowsThatDoNotFitTheirKindAreSkippedWithAWarning) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  // Creates the table and closes at once, leaving an empty save for the raw insert.
  Prefs::OpenFile(file, log);
  // The table's CHECK looks only at kind, and value has no declared type, so SQLite stores each of
  // these as given. 4294967296 is 2^32, beyond int; 1e300 is beyond float, which ends near 3.4e38.
  RawDb(file).Exec(
      "INSERT INTO prefs VALUES ('text_int','int','lots'), ('wide_int','int',4294967296), "
      "('real_int','int',1.5), ('text_float','float','fast'), ('wide_float','float',1e300), "
      "('number_string','string',42), ('blob_string','string',x'00ff'), ('fine','int',7)");

  auto prefs = Prefs::OpenFile(file, log);
  EXPECT_EQ(Keys(*prefs), std::vector<std::string>{"fine"});
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(log.WarningCount(), 7);
  for (const char* key :
       {"text_int", "wide_int", "real_int", "text_float", "wide_float", "number_string", "blob_string"})
    EXPECT_TRUE(log.Contains("'" + std::string(key) + "'")) << key;
  EXPECT_TRUE(fs::exists(file));  // a bad row is no reason to give up the file
}

// Another process holding the write lock fails writes even for root, which
// read-only permissions would not.
TEST(Prefs, FailedWriteReturnsFalseNamesTheKeyAndKeepsTheSessionValue) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  auto prefs = Prefs::OpenFile(file, log);
  prefs->SetInt("money", 5);
  prefs->SetInt("gone", 1);
  {
    RawDb other(file);
    // Takes the write lock at once instead of at the first write. In WAL mode it stops other
    // writers but not readers.
    other.Exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(prefs->SetInt("money", 9));
    EXPECT_EQ(prefs->GetInt("money"), 9);
    EXPECT_FALSE(prefs->DeleteKey("gone"));
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_FALSE(prefs->DeleteAll());
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.Contains("'money'"));
    EXPECT_TRUE(log.Contains("'gone'"));
    other.Exec("ROLLBACK");
  }
  // The session follows the DeleteAll that failed, although the file still holds both rows.
  EXPECT_TRUE(prefs->Entries().empty());
  EXPECT_TRUE(prefs->SetInt("money", 9));
  EXPECT_EQ(Prefs::OpenFile(file, log)->GetInt("money"), 9);
  // "gone" is back because its deletion never reached the file and is not retried. "money" is
  // there with 9 only because it was set again once the lock was released.
  EXPECT_EQ(Keys(*Prefs::OpenFile(file, log)), (std::vector<std::string>{"gone", "money"}));
}

// Permissions do not bind root, hence the skip.
TEST(Prefs, ReadOnlySaveIsReadButRefusesWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through read-only permissions";
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    Log log = QuietLog();
    Prefs::OpenFile(file, log)->SetInt("money", 5);
    // Locking the folder leaves the file's own permissions alone, but nothing can be created
    // beside it, and that is where SQLite puts its WAL side files.
    const fs::path locked = wholeFolder ? dir.path : file;
    const fs::perms before = fs::status(locked).permissions();
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
      auto prefs = Prefs::OpenFile(file, log);
      EXPECT_EQ(prefs->GetInt("money"), 5);
      EXPECT_FALSE(prefs->SetInt("money", 6));
      EXPECT_EQ(prefs->GetInt("money"), 6);
    }
    // Restored before the last opening, and so that TempDir can delete the folder's contents.
    fs::permissions(locked, before);
    EXPECT_EQ(log.ErrorCount(), wholeFolder ? 2 : 1);  // the folder also gets a line when opened
    EXPECT_TRUE(log.Contains("'money'"));
    EXPECT_TRUE(MovedAside(dir.path).empty());
    // The 6 lived only in the session; the file kept 5.
    EXPECT_EQ(Prefs::OpenFile(file, log)->GetInt("money"), 5);
  }
}

// A lock says the file is busy, not that it is bad: it must not be moved aside.
TEST(Prefs, SaveLockedByAnotherProcessIsLeftAloneForTheSession) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  RawDb other(file);
  // The database is made by hand and stays in the default rollback journal mode, where an
  // exclusive transaction shuts out readers as well as writers.
  other.Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL); BEGIN "
      "EXCLUSIVE");
  Log log = QuietLog();
  auto prefs = Prefs::OpenFile(file, log);
  EXPECT_TRUE(prefs->SetInt("money", 5));  // kept in memory
  // The opening accounts for the one error; the write after it goes to memory and adds none.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(MovedAside(dir.path).empty());
  EXPECT_TRUE(fs::exists(file));
}

TEST(Prefs, FileHoldsTheDocumentedTableInWalMode) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  Prefs::OpenFile(file, log);
  RawDb raw(file);
  // SQLite keeps the statement's text as it was written, so even a change of spacing in the
  // table's definition fails here.
  EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE type = 'table'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
            "('int','float','string')), value NOT NULL)");
  // WAL mode is recorded in the file, which is why a separate connection sees it.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

}  // namespace

// A batch is one transaction: another reader sees none of its writes until the
// outermost batch ends, then all of them; nesting joins the outer group.
TEST(Prefs, BatchedWritesReachTheDiskTogetherWhenTheOutermostBatchEnds) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  auto prefs = Prefs::OpenFile(file, log);
  RawDb other(file);
  // Counts through the second connection, which sees only committed rows.
  const auto rows = [&] { return other.Text("SELECT count(*) FROM prefs"); };
  {
    Prefs::Batch purchase(*prefs);
    EXPECT_TRUE(prefs->InBatch());
    EXPECT_TRUE(prefs->SetInt("money", 10));
    {
      Prefs::Batch inner(*prefs);
      EXPECT_TRUE(prefs->SetInt("level", 2));
      // Reports success though nothing is on disk yet: the count below is still 0 until the outer
      // batch commits.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(prefs->GetInt("level"), 2);  // the cache answers at once
    EXPECT_EQ(rows(), "0");
    EXPECT_TRUE(purchase.Commit());
  }
  EXPECT_FALSE(prefs->InBatch());
  EXPECT_EQ(rows(), "2");
  prefs.reset();
  auto reopened = Prefs::OpenFile(file, log);
  EXPECT_EQ(reopened->GetInt("money"), 10);
  EXPECT_EQ(reopened->GetInt("level"), 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// A batch that the process never finishes leaves nothing of itself in the file.
TEST(Prefs, BatchCutShortByAKillKeepsNoneOfItsWrites) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  Log log = QuietLog();
  // The temporary save is closed before the fork, because an SQLite connection must not be carried
  // into a child process.
  Prefs::OpenFile(file, log)->SetInt("money", 100);
  if (const pid_t child = fork(); child == 0) {
    Log childLog;
    auto prefs = Prefs::OpenFile(file, childLog);
    Prefs::Batch purchase(*prefs);
    prefs->SetInt("money", 60);
    prefs->SetInt("level", 1);
    // _exit runs no destructors, so neither the batch nor the save gets a chance to finish or
    // close.
    _exit(0);  // no commit, as with a kill between the two writes
  } else {
    int status = 0;
    // Waits until the child is gone, so its lock on the file is released before the save is opened
    // again.
    waitpid(child, &status, 0);
  }
  auto prefs = Prefs::OpenFile(file, log);
  EXPECT_EQ(prefs->GetInt("money"), 100);
  EXPECT_FALSE(prefs->HasKey("level"));
}
