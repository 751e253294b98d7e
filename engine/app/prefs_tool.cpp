/*
 * Runs one command on the save in three stages. The words are first matched against a table of
 * commands and word counts, then the value of a `set` is parsed into a typed variant, and only
 * after both succeed is the save opened. Reading commands print to out and return early, while the
 * writing ones share a single success check at the end. Results go to out and complaints to err,
 * so a script can capture one without the other.
 */
#include "engine/app/prefs_tool.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {

constexpr std::string_view kUsage =
    "usage: dragrace prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | clear";

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the lambda that fits the type held.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // spelled out: not every compiler deduces aggregates yet

// Word counts after the subcommand; anything else is a usage error.
struct Command {
  std::string_view name;
  std::size_t words = 0;
};
// RunPrefsTool indexes its words by these counts. It also reaches `clear` by elimination, so a
// command added here without its own branch there would end in DeleteAll.
constexpr std::array<Command, 5> kCommands{
    {{"list", 0}, {"get", 1}, {"set", 3}, {"delete", 1}, {"clear", 0}}};

// Compares with KindName, so `set` accepts the same kind words that `list` prints.
std::optional<Prefs::Kind> ParseKind(std::string_view word) {
  for (Prefs::Kind kind : {Prefs::Kind::Int, Prefs::Kind::Float, Prefs::Kind::String})
    if (Prefs::KindName(kind) == word) return kind;
  return std::nullopt;
}

// The whole text must be the number: "5x", " 5" and out-of-range values are refused.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number n{};
  const char* end = text.data() + text.size();
  // Empty text fails here with an error code, and a leading plus sign is refused too.
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return n;
}

std::optional<Prefs::Value> ParseValue(Prefs::Kind kind, std::string_view text) {
  switch (kind) {
    case Prefs::Kind::Int:
      if (auto n = ParseNumber<int>(text)) return Prefs::Value(*n);
      break;
    case Prefs::Kind::Float:
      // from_chars reads "inf" and "nan" as floats, so they need a refusal of their own.
      if (auto f = ParseNumber<float>(text); f && std::isfinite(*f)) return Prefs::Value(*f);
      break;
    case Prefs::Kind::String:
      return Prefs::Value(std::string(text));
  }
  return std::nullopt;
}

std::string FormatValue(const Prefs::Value& value) {
  // For a string both lambdas fit equally well, and the non-template one wins, so text never
  // reaches to_chars.
  return std::visit(Overloaded{[](const std::string& s) { return s; },
                               [](auto number) {
                                 // Ample for an int (at most 11 characters) or a float in its
                                 // shortest form that reads back the same, such as 0.1.
                                 std::array<char, 32> text{};
                                 const auto result =
                                     std::to_chars(text.data(), text.data() + text.size(), number);
                                 return std::string(text.data(), result.ptr);
                               }},
                    value);
}

// The KIND and VALUE words of `set`; a refusal is explained on err.
std::optional<Prefs::Value> ParseSetWords(const std::string& kindWord, const std::string& text,
                                          std::ostream& err) {
  const std::optional<Prefs::Kind> kind = ParseKind(kindWord);
  if (!kind) {
    err << "unknown kind '" << kindWord << "' (expected int, float or string)\n";
    return std::nullopt;
  }
  std::optional<Prefs::Value> value = ParseValue(*kind, text);
  if (!value) err << "'" << text << "' is not a valid " << Prefs::KindName(*kind) << "\n";
  return value;
}

// The type held in the variant chooses the setter; the result is that setter's own.
bool Set(Prefs& prefs, const std::string& key, const Prefs::Value& value) {
  return std::visit(
      Overloaded{[&](int v) { return prefs.SetInt(key, v); }, [&](float v) { return prefs.SetFloat(key, v); },
                 [&](const std::string& v) { return prefs.SetString(key, v); }},
      value);
}

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err, Log& log) {
  // The extra one is the command word itself: `set coins int 5` has 4 words, 3 + 1.
  const bool wellFormed =
      !args.empty() && std::any_of(kCommands.begin(), kCommands.end(), [&](const Command& c) {
        return args[0] == c.name && args.size() == c.words + 1;
      });
  if (!wellFormed) {
    err << kUsage << "\n";
    return 2;
  }
  // A refused value must not even create the file, so parse before opening.
  const std::string& command = args[0];
  std::optional<Prefs::Value> value;
  // The parse runs only for `set`, and a refusal returns, so the later *value always has something
  // to read.
  if (command == "set" && !(value = ParseSetWords(args[2], args[3], err))) return 2;

  const std::filesystem::path file = dataDir / "prefs.sqlite3";
  const std::unique_ptr<Prefs> prefs = Prefs::OpenFile(file, log);
  if (command == "list") {
    for (const Prefs::Entry& e : prefs->Entries())
      out << e.key << '\t' << Prefs::KindName(e.kind()) << '\t' << FormatValue(e.value) << '\n';
    return 0;
  }
  // `delete` looks the key up as well, so that a missing key is reported; when found, it carries
  // on to the write below.
  if (command == "get" || command == "delete") {
    const Prefs::Entry* entry = prefs->Find(args[1]);
    if (!entry) {
      err << "no key '" << args[1] << "' in " << file.string() << "\n";
      return 1;
    }
    if (command == "get") {
      out << FormatValue(entry->value) << '\n';
      return 0;
    }
  }
  // A save that fell back to memory takes the write and forgets it at exit: that is no success.
  const bool written = prefs->KeptOnDisk() && (command == "set"      ? Set(*prefs, args[1], *value)
                                               : command == "delete" ? prefs->DeleteKey(args[1])
                                                                     : prefs->DeleteAll());
  if (written) return 0;
  err << "could not write " << file.string() << " (the PREFS log line says why)\n";
  return 1;
}

}  // namespace engine
