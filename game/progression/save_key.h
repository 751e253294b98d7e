#pragma once
// SaveKey: the save key of a stored value that belongs to an id ("<guid>_level").
// The parameters and ranks read the save on every access, several times a frame;
// the key is built again only when the id changes, so those reads make no string.
#include <string>
#include <string_view>

namespace game {

class SaveKey {
 public:
  explicit SaveKey(std::string_view suffix) : _suffix(suffix), _key(suffix) {}

  // The key for `id`: id followed by the suffix.
  const std::string& For(const std::string& id) const {
    if (id != _id) {
      _id = id;
      _key.assign(id).append(_suffix);
    }
    return _key;
  }

 private:
  std::string_view _suffix;  // a literal
  mutable std::string _id;   // the id _key was built for
  mutable std::string _key;
};

}  // namespace game
