#pragma once
// A material: a shader by name, an optional texture, a tint, and named float properties that
// components set by name (the renderer hands them to the shader as uniforms).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  Material(std::string name, std::string shader)
      : name_(std::move(name)), shader_(std::move(shader)) {}

  const std::string& Name() const { return name_; }
  const std::string& Shader() const { return shader_; }
  std::string texture;  // asset path; empty: none
  Color color;

  void SetFloat(std::string_view property, float value);
  // 0 for a property never set.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

 private:
  std::string name_;
  std::string shader_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
