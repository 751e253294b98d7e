#pragma once
// Data assets: configuration records kept in their own files
// (`*.asset.json`: levels, store items, rival lists), shared by every field
// that names the same file. A file reads {"type": "LevelData", ...fields}.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Reflector;

class Asset {
 public:
  virtual ~Asset() = default;
  virtual void Reflect(Reflector&) {}
  const std::string& file() const { return _file; }  // relative to the content folder

 private:
  friend class Content;
  std::string _file;
};

// A field that names a data asset file; empty when the field names none.
template <class T>
struct AssetRef {
  std::string file;
  std::shared_ptr<T> asset;
  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

// Asset types by their content name.
class AssetTypeRegistry {
 public:
  template <class T>
  void Register(std::string name) {
    _factories[std::move(name)] = [] { return std::make_shared<T>(); };
  }
  std::shared_ptr<Asset> Create(std::string_view name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second();
  }

 private:
  std::map<std::string, std::function<std::shared_ptr<Asset>()>, std::less<>> _factories;
};

AssetTypeRegistry& AssetTypes();  // the process's registry

}  // namespace engine
