#pragma once
// Prefs: the game's persistent key-value save.
//
// Integers, floats and texts under text keys; has-key, delete-key, delete-all.
// Every write is committed at once (SQLite, WAL journal, synchronous=FULL), and
// an in-memory cache serves every read. The table is
//   prefs(key TEXT PRIMARY KEY NOT NULL,
//         kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),
//         value NOT NULL)
//
// Failure policy: the save never crashes the game.
//  - A file that is not a database, is truncated, empty or corrupt, holds no
//    prefs table, or fails `PRAGMA integrity_check` is renamed to `prefs.sqlite3.corrupt-<UTC time>`,
//    one PREFS line is logged and a fresh save is used.
//  - A file SQLite may only read although its folder and permissions allow
//    writing (a header asking for a newer writer) is moved aside the same way,
//    and what it held is carried into the fresh save.
//  - A write that fails (read-only or full disk) logs a PREFS line and returns
//    false; the cached value is still updated, so the session stays correct.
//
// Writes that belong together (a purchase: money and level) go in one batch:
//   { Prefs::Batch batch(prefs); prefs.SetInt("money", m); prefs.SetInt("level", l); }
// Inside a batch every write reaches the cache at once and the disk only when
// the outermost batch ends, in one transaction, so a kill at any moment keeps
// all of them or none. Batches nest; `Commit()` reports whether the group was kept.
//
// Crash testing: with PREFS_KILL_AT_COMMIT=N in the environment, the process
// kills itself (SIGKILL) as its Nth commit to a save file begins, so a test can
// stop a session at every commit in turn and check what the next start finds.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class Prefs {
 public:
  enum class Kind { Int, Float, String };
  using Value = std::variant<int, float, std::string>;  // index matches Kind
  struct Entry {
    std::string key;
    Value value;
    Kind kind() const { return static_cast<Kind>(value.index()); }
  };

  // --- Opening
  static std::unique_ptr<Prefs> OpenInMemory(Log& log);                                 // tests
  static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file, Log& log);  // creates folders
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // --- Reading (a key of another kind reads as the default)
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A stored value outside [min, max] (an edited save) reads as the nearer end, with one warning per key.
  int GetIntInRange(std::string_view key, int min, int max, int defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  const Entry* Find(std::string_view key) const;  // nullptr when missing
  std::vector<Entry> Entries() const;             // sorted by key
  // Changes with every write and delete, and no two saves share one: what was read stays true while the
  // revision stays the same.
  std::uint64_t revision() const { return _revision; }

  // --- Writing (true when committed to disk)
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  static std::string_view KindName(Kind kind);  // "int", "float", "string"
  // False when the file could not be used and the save lives in memory only (writes then "succeed" for the
  // session but are lost at exit).
  bool KeptOnDisk() const { return _onDisk; }

  // --- Grouping writes into one transaction
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch();  // commits when it is the outermost batch and Commit() was not called
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends this batch now; true when every write of the group is on disk (an
    // inner batch answers whether its writes so far succeeded).
    bool Commit();

   private:
    Prefs& _prefs;
    bool _open = true;
  };
  bool InBatch() const { return _batchDepth > 0; }

 private:
  Prefs(sqlite3* db, Log& log);
  bool Store(std::string_view key, Value value);
  // Runs one write, inside the batch if any; a failure is reported as "could not <action> '<key>'".
  bool Write(sqlite3_stmt* statement, std::string_view action, std::string_view key);
  bool EndBatch();
  void Changed();  // a new revision

  bool _onDisk = false;
  int _batchDepth = 0;
  bool _batchOk = true;  // every write of the open batch succeeded

  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert =
      nullptr;  // Store's statement, prepared on the first write: the game saves as it plays
  Log& _log;
  std::map<std::string, Entry, std::less<>> _cache;
  std::uint64_t _revision = 0;
  mutable std::set<std::string, std::less<>> _outOfRangeWarned;  // keys already reported by GetIntInRange
};

}  // namespace engine
