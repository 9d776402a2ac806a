#pragma once
// Loads a screen layout (JSON) into a fresh scene: sound clips and materials, the object tree,
// templates, components with their field values, and control bindings.
//
//   {
//     "clips":     {"Click": "sounds/click.wav"},
//     "materials": {"Shine": {"shader": "shine", "texture": "images/logo.png",
//                             "floats": {"_Width": 0}}},
//     "objects":   [ OBJECT, ... ],
//     "templates": [ OBJECT, ... ]
//   }
//   OBJECT = {"name": "StartBTN", "tag": "", "active": true,
//             "pos": [x, y], "size": [w, h], "rotation": deg, "scale": [sx, sy],
//             "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "stretch": true,
//             "components": [{"type": "Button", "onClick": [...]}, ...],
//             "children": [ OBJECT, ... ]}
//
// A bad file fails with one message naming the file, the object path and the field, e.g.
//   layout main.json: /Canvas/StartBTN: Button.onClick: names MenuController.Open, which has no
//   such operation
// The scene is left half-built then; throw it away.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class ComponentRegistry;
class Material;
class Scene;

struct LoadedLayout {
  std::vector<std::unique_ptr<AudioClip>> clips;
  std::vector<std::unique_ptr<Material>> materials;
  ~LoadedLayout();
};

// Returns nullptr and sets `error` when the file cannot be read or is not a valid layout.
// Asset paths inside the file are relative to the assets root.
std::unique_ptr<LoadedLayout> LoadLayout(const std::string& path, Scene& scene,
                                         const ComponentRegistry& registry, std::string& error);
// The same from text; `fileName` names it in messages.
std::unique_ptr<LoadedLayout> LoadLayoutText(std::string_view text, std::string_view fileName,
                                             Scene& scene, const ComponentRegistry& registry,
                                             std::string& error);

}  // namespace engine
