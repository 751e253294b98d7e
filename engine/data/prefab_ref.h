#pragma once
// PrefabRef: a field that names an object template file (`*.prefab.json`).
// Loading checks that the file exists and parses; Content::Instantiate builds it.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct PrefabRef {
  std::string file;                            // relative to the content folder; empty: none
  std::shared_ptr<const nlohmann::json> data;  // the parsed template
  explicit operator bool() const { return data != nullptr; }
};

}  // namespace engine
