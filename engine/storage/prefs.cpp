#include "engine/storage/prefs.h"

#include <sqlite3.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Cache = std::map<std::string, Prefs::Entry, std::less<>>;

static_assert(sizeof(int) == 4, "the save stores 32-bit integers");

constexpr std::string_view kTag = "PREFS";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";
// The command-line tool may write while the game runs; each write is one short
// statement, so a brief wait beats failing on the other's lock.
constexpr int kBusyTimeoutMs = 200;

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (db) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Statement(s);
}

std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A row is only trusted when its stored type matches its kind and the value fits.
std::optional<Prefs::Value> Decode(sqlite3_stmt* s) {
  const std::string kind = Text(s, 1);
  const int type = sqlite3_column_type(s, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v >= INT_MIN && v <= INT_MAX) return Prefs::Value(static_cast<int>(v));
  } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double v = sqlite3_column_double(s, 2);
    if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max())
      return Prefs::Value(static_cast<float>(v));
  } else if (kind == "string" && type == SQLITE_TEXT) {
    return Prefs::Value(Text(s, 2));
  }
  return std::nullopt;
}

// Runs PRAGMA integrity_check; a healthy file answers with the single row "ok".
int CheckIntegrity(sqlite3* db, std::string& why) {
  Statement s = Prepare(db, "PRAGMA integrity_check");
  if (!s) return sqlite3_errcode(db);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return rc;
  const std::string answer = Text(s.get(), 0);
  if (answer == "ok") return SQLITE_OK;
  why = "integrity check: " + answer;
  return SQLITE_CORRUPT;
}

int Load(sqlite3* db, Cache& cache, Log& log) {
  Statement s = Prepare(db, "SELECT key, kind, value FROM prefs");
  if (!s) return sqlite3_errcode(db);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::string key = Text(s.get(), 0);
    if (std::optional<Prefs::Value> value = Decode(s.get()))
      cache.insert_or_assign(key, Prefs::Entry{key, std::move(*value)});
    else
      log.Warning(kTag, "skipped key '" + key + "': its value does not fit kind '" + Text(s.get(), 1) + "'");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An open, checked and loaded save, or the SQLite code and text of why not.
struct Opened {
  sqlite3* db = nullptr;
  Cache cache;
  int code = SQLITE_OK;
  std::string why;
};

// A WAL file in a read-only folder can only be read as immutable (there is
// nowhere to put the shared index), and SQLite takes that only as a URI.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4] = {};
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// A save that exists holds the table: a file without it (zero bytes, or some
// other database) is not the player's progress, and is kept aside, not reused.
int CheckTable(sqlite3* db, std::string& why) {
  Statement s = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  if (!s) return sqlite3_errcode(db);
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) return SQLITE_OK;
  if (rc != SQLITE_DONE) return rc;
  why = "the file holds no prefs table";
  return SQLITE_CORRUPT;
}

Opened Connect(const std::string& path, bool writable, bool mustHoldTable, Log& log) {
  Opened o;
  o.code = writable
               ? sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               : sqlite3_open_v2(ImmutableUri(path).c_str(), &o.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
  if (o.code == SQLITE_OK) o.code = sqlite3_busy_timeout(o.db, kBusyTimeoutMs);
  if (o.code == SQLITE_OK) o.code = CheckIntegrity(o.db, o.why);
  if (o.code == SQLITE_OK && mustHoldTable) o.code = CheckTable(o.db, o.why);
  // The journal switch rewrites the header, so it waits until the file has
  // proven readable: a damaged file is kept exactly as found.
  if (o.code == SQLITE_OK && writable) o.code = sqlite3_exec(o.db, kCreateTable, nullptr, nullptr, nullptr);
  if (o.code == SQLITE_OK) o.code = Load(o.db, o.cache, log);
  if (o.code == SQLITE_OK && writable) o.code = sqlite3_exec(o.db, kJournal, nullptr, nullptr, nullptr);
  if (o.code != SQLITE_OK) {
    if (o.why.empty()) o.why = o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(o.code);
    sqlite3_close(o.db);
    o.db = nullptr;
    o.cache.clear();
  }
  return o;
}

// Failures of the surroundings (permissions, locks, space) say nothing about
// the file itself, so only the other failures mark it as damaged.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return false;
    default:
      return true;
  }
}

// Whether SQLite refuses to write the file (opened read-only, or a header that
// asks for a newer writer), found by rewriting the header's user version in a
// transaction that is rolled back. A lock held elsewhere says nothing about the file.
bool RefusesWrites(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  Statement version = Prepare(db, "PRAGMA user_version");
  const int current =
      version && sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : 0;
  version.reset();
  const std::string rewrite = "PRAGMA user_version = " + std::to_string(current);
  const int rc = sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return (rc & 0xff) == SQLITE_READONLY;
}

// Whether this process may replace the file: write it and its folder.
bool MayRewrite(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

// Permission failures, where reading may still work.
bool IsDenied(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN;
}

std::string UtcStamp() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return text;
}

// Keeps the damaged file (with its journal side files) for inspection and
// frees its path for a fresh save.
bool MoveAside(const fs::path& file, const std::string& why, Log& log) {
  std::error_code ec;
  // Two damaged saves within one second must not overwrite each other's copy.
  std::string suffix = ".corrupt-" + UtcStamp();
  for (int n = 2; fs::exists(file.string() + suffix, ec); ++n)
    suffix = ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  const fs::path moved = file.string() + suffix;
  fs::rename(file, moved, ec);
  if (ec) {
    log.Error(kTag, "save " + file.string() + " is damaged (" + why +
                        ") and could not be moved aside: " + ec.message());
    return false;
  }
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path sideFile = file.string() + side;
    if (fs::exists(sideFile, ec)) fs::rename(sideFile, sideFile.string() + suffix, ec);
  }
  log.Error(kTag, "save " + file.string() + " is damaged (" + why + "); moved it to " + moved.string() +
                      " and started a fresh save");
  return true;
}

// Runs one prepared write and resets it for the next; a failure is reported with the file and SQLite's
// reason.
bool Commit(sqlite3* db, sqlite3_stmt* s, Log& log, std::string_view action, std::string_view key) {
  const bool done = s && sqlite3_step(s) == SQLITE_DONE;
  if (s) sqlite3_reset(s);
  if (done) return true;
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  std::string failure = "could not " + std::string(action);
  if (!key.empty()) failure += " '" + std::string(key) + "'";
  log.Error(kTag, failure + " (" + (file && *file ? file : "in-memory save") + "): " + sqlite3_errmsg(db));
  return false;
}

// The value under key when it has kind T, else nullptr.
template <typename T>
const T* ValueOf(const Prefs& prefs, std::string_view key) {
  const Prefs::Entry* e = prefs.Find(key);
  return e ? std::get_if<T>(&e->value) : nullptr;
}

// The crash-test seam (see the header): counts commits across every save of the process.
void InstallKillAtCommit(sqlite3* db) {
  static const long killAt = [] {
    const char* text = std::getenv("PREFS_KILL_AT_COMMIT");
    return text ? std::strtol(text, nullptr, 10) : 0L;
  }();
  if (killAt <= 0) return;
  sqlite3_commit_hook(
      db,
      [](void*) {
        static long commits = 0;
        if (++commits == killAt) std::raise(SIGKILL);
        return 0;
      },
      nullptr);
}

}  // namespace

Prefs::Prefs(sqlite3* db, Log& log) : _db(db), _log(log) {
  Changed();
}

void Prefs::Changed() {
  static std::atomic<std::uint64_t> revisions{0};  // across every save of the process
  _revision = ++revisions;
}

Prefs::~Prefs() {
  sqlite3_finalize(_upsert);
  sqlite3_close(_db);
}

std::unique_ptr<Prefs> Prefs::OpenInMemory(Log& log) {
  Opened opened = Connect(":memory:", true, false, log);
  if (!opened.db) log.Error(kTag, "cannot create an in-memory save: " + opened.why);
  return std::unique_ptr<Prefs>(new Prefs(opened.db, log));
}

std::unique_ptr<Prefs> Prefs::OpenFile(const fs::path& file, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  Opened opened;
  Cache carried;
  if (ec) {
    opened.why = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
  } else {
    const bool exists = fs::exists(file, ec);
    opened = Connect(file.string(), true, exists, log);
    const bool refused = opened.db ? RefusesWrites(opened.db) : IsDenied(opened.code);
    if (refused && exists && MayRewrite(file)) {
      // The permissions allow writing, so the file itself refuses it (a header
      // that asks for a newer writer): its progress is read, the file kept
      // aside, and the entries carried into a fresh save that takes writes.
      Opened readable = opened.db ? std::move(opened) : Connect(file.string(), false, exists, log);
      carried = std::move(readable.cache);
      sqlite3_close(readable.db);
      opened = {};
      if (MoveAside(file, "SQLite may read the file but not write it", log))
        opened = Connect(file.string(), true, false, log);
    } else if (!opened.db && IsDamage(opened.code) && MoveAside(file, opened.why, log)) {
      opened = Connect(file.string(), true, false, log);
    } else if (!opened.db && IsDenied(opened.code)) {
      // A read-only folder still holds the player's progress: show it, and
      // let each write report that it was not kept.
      if (Opened readOnly = Connect(file.string(), false, exists, log); readOnly.db) {
        log.Error(kTag, "save " + file.string() + " can only be read (" + opened.why +
                            "); changes will not be kept");
        opened = std::move(readOnly);
      }
    }
  }
  std::unique_ptr<Prefs> prefs;
  if (!opened.db) {
    log.Error(kTag, "cannot use save " + file.string() + " (" + opened.why +
                        "); settings are kept in memory for this session only");
    prefs = OpenInMemory(log);
  } else {
    prefs = std::unique_ptr<Prefs>(new Prefs(opened.db, log));
    prefs->_cache = std::move(opened.cache);
    prefs->_onDisk = true;
    prefs->Changed();
    InstallKillAtCommit(opened.db);
  }
  if (!carried.empty()) {
    Batch batch(*prefs);
    for (auto& [key, entry] : carried) prefs->Store(key, std::move(entry.value));
  }
  return prefs;
}

// --- Reading

const Prefs::Entry* Prefs::Find(std::string_view key) const {
  const auto it = _cache.find(key);
  return it == _cache.end() ? nullptr : &it->second;
}

bool Prefs::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

int Prefs::GetIntInRange(std::string_view key, int min, int max, int defaultValue) const {
  const int value = GetInt(key, defaultValue);
  if (value >= min && value <= max) return value;
  const int clamped = value < min ? min : max;
  if (_outOfRangeWarned.emplace(key).second)
    _log.Warning(kTag, "key '" + std::string(key) + "' holds " + std::to_string(value) + ", outside " +
                           std::to_string(min) + " .. " + std::to_string(max) + "; read as " +
                           std::to_string(clamped));
  return clamped;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const int* v = ValueOf<int>(*this, key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = ValueOf<float>(*this, key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = ValueOf<std::string>(*this, key);
  return v ? *v : std::string(defaultValue);
}

std::vector<Prefs::Entry> Prefs::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(_cache.size());
  for (const auto& [key, entry] : _cache) entries.push_back(entry);
  return entries;
}

std::string_view Prefs::KindName(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
  }
  return "?";
}

// --- Writing

bool Prefs::SetInt(std::string_view key, int value) {
  return Store(key, value);
}
bool Prefs::SetFloat(std::string_view key, float value) {
  return Store(key, value);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Store(key, std::string(value));
}

bool Prefs::Store(std::string_view key, Value value) {
  if (!_upsert && _db)
    sqlite3_prepare_v2(_db,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &_upsert, nullptr);
  if (sqlite3_stmt* s = _upsert) {
    BindText(s, 1, key);
    BindText(s, 2, KindName(static_cast<Kind>(value.index())));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(s, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(s, 3, *f);
    if (const std::string* t = std::get_if<std::string>(&value)) BindText(s, 3, *t);
  }
  if (const auto it = _cache.find(key); it != _cache.end())
    it->second.value = std::move(value);
  else
    _cache.emplace(std::string(key), Entry{std::string(key), std::move(value)});
  Changed();
  return Write(_upsert, "save", key);
}

bool Prefs::DeleteKey(std::string_view key) {
  Statement s = Prepare(_db, "DELETE FROM prefs WHERE key = ?1");
  if (s) BindText(s.get(), 1, key);
  if (const auto it = _cache.find(key); it != _cache.end()) _cache.erase(it);
  Changed();
  return Write(s.get(), "delete", key);
}

bool Prefs::DeleteAll() {
  _cache.clear();
  Changed();
  return Write(Prepare(_db, "DELETE FROM prefs").get(), "delete all keys", {});
}

bool Prefs::Write(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
  const bool ok = Commit(_db, statement, _log, action, key);
  if (_batchDepth > 0 && !ok) _batchOk = false;
  return ok;
}

// --- Batches

Prefs::Batch::Batch(Prefs& prefs) : _prefs(prefs) {
  if (_prefs._batchDepth++ > 0) return;
  _prefs._batchOk = true;
  // IMMEDIATE takes the write lock now, so the group cannot fail half-way on
  // another writer's lock (the command-line tool).
  if (sqlite3_exec(_prefs._db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    _prefs._log.Error(kTag, std::string("could not start a group of writes: ") + sqlite3_errmsg(_prefs._db));
    _prefs._batchOk = false;
  }
}

Prefs::Batch::~Batch() {
  if (_open) Commit();
}

bool Prefs::Batch::Commit() {
  if (!_open) return _prefs._batchOk;
  _open = false;
  return _prefs.EndBatch();
}

bool Prefs::EndBatch() {
  if (--_batchDepth > 0) return _batchOk;
  if (!sqlite3_get_autocommit(_db)) {
    // A failed write leaves the group incomplete on disk: keep none of it, so the
    // save never holds half of an action (the cache keeps the session going).
    const char* end = _batchOk ? "COMMIT" : "ROLLBACK";
    if (sqlite3_exec(_db, end, nullptr, nullptr, nullptr) != SQLITE_OK) {
      _log.Error(kTag, std::string("could not save a group of writes: ") + sqlite3_errmsg(_db));
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      _batchOk = false;
    }
  }
  return _batchOk;
}

}  // namespace engine
