/*
 * Keeps float properties in a list scanned by name, in the order they were first set.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) {
  // Overwriting in place keeps each name unique, so the getters can stop at the first match.
  for (auto& [name, v] : floats_)
    if (name == property) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (auto& [name, v] : floats_)
    if (name == property) return v;
  return 0;
}

bool Material::HasFloat(std::string_view property) const {
  for (auto& [name, v] : floats_)
    if (name == property) return true;
  return false;
}

}  // namespace engine
