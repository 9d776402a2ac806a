/*
 * Builds a scene from layout JSON in two passes. The first makes clips, materials, objects and
 * templates and attaches the components with their fields unset. The second sets those fields, so
 * a value may refer to an object that stands later in the file. Readers and resolvers throw
 * LayoutError, which knows nothing of its place; the Loader catches it where the path is known and
 * rethrows it as Failure, which Build turns into the error text. Both public functions parse
 * first, so a syntax error leaves the scene untouched.
 */
#include "engine/layout/LayoutLoader.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/InputFile.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutParse.h"
#include "engine/render/Material.h"

namespace engine {

// Defined here because the header only forward-declares AudioClip and Material, and deleting them
// through unique_ptr needs their full types.
LoadedLayout::~LoadedLayout() = default;

namespace {

// Limits far above the app's own screen (35 KB, 6 levels, about 120 objects) that keep a damaged
// or hostile file from taking the stack or the memory; the parse has its own (LayoutParse.h).
constexpr std::uintmax_t kMaxLayoutBytes = 4u << 20;
// A top-level object has depth 1, so 64 levels pass and the 65th is refused. An object at depth d
// sits at JSON level 1 + 2d, 129 for the deepest allowed, which the parser's own limit of 160 lets
// through.
constexpr int kMaxObjectDepth = 64;

// Where in the file a problem was found, for the message.
struct Where {
  std::string path;   // object path, or the section name
  std::string field;  // "Type.field", or empty
};

// Shares no base with LayoutError or Json::exception, so once thrown it passes the handlers inside
// Loader and reaches Build with its place intact.
struct Failure {
  Where where;
  std::string message;
};

// Serves one load: layout_ and pending_ are filled along the way and not reset. It is its own
// ResolveContext, so field readers look names up in what this load has made.
class Loader final : public ResolveContext {
 public:
  Loader(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

  // The root must stay alive and keep its shape until the end, since pending_ points into it. It
  // is taken as mutable because component values are dropped once used.
  std::unique_ptr<LoadedLayout> Load(Json& root) {
    auto layout = std::make_unique<LoadedLayout>();
    // A borrowed pointer for the resolvers and section loaders. The local unique_ptr keeps
    // ownership, so a Failure frees the clips and materials made so far.
    layout_ = layout.get();
    if (!root.is_object()) Fail({"/", ""}, "the file must hold one JSON object");
    for (auto& [key, value] : root.items())
      if (key != "clips" && key != "materials" && key != "objects" && key != "templates")
        Fail({"/", ""}, "unknown section \"" + key + "\"");
    // Sections are taken in this fixed order, whatever their order in the file. Clips and
    // materials must be in place before the SetFields loop, where component fields may name them.
    if (root.contains("clips")) LoadClips(root["clips"]);
    if (root.contains("materials")) LoadMaterials(root["materials"]);
    if (root.contains("objects")) {
      if (!root["objects"].is_array()) Fail({"objects", ""}, "must be a list of objects");
      for (auto& o : root["objects"]) CreateTree(o, nullptr, false, "/", 1);
    }
    if (root.contains("templates")) {
      if (!root["templates"].is_array()) Fail({"templates", ""}, "must be a list of objects");
      for (auto& o : root["templates"]) CreateTree(o, nullptr, true, "template:", 1);
    }
    // A component's parsed values are not needed once its fields are set: the objects made
    // after it take their place.
    for (auto& pending : pending_) {
      // All objects and components exist by now. Setting the value to null afterwards keeps its
      // slot in the list, so the pointers to its neighbours stay valid.
      SetFields(pending);
      *pending.json = nullptr;
    }
    return layout;
  }

  // "/Canvas/StartBTN" loses 1 character and is looked up among the roots; "template:Row/Label"
  // loses 9 and is looked up among the templates. An empty path or one with neither prefix throws
  // like a missing object.
  Object* ResolveObject(const std::string& path) override {
    Object* found = nullptr;
    if (path.rfind("template:", 0) == 0) {
      found = FindIn(scene_.Templates(), std::string_view(path).substr(9));
    } else if (!path.empty() && path[0] == '/') {
      found = FindIn(scene_.Roots(), std::string_view(path).substr(1));
    }
    if (!found) throw LayoutError("refers to " + path + ", which is no object of this layout");
    return found;
  }

  // The clip belongs to the LoadedLayout, so that must outlive whatever keeps this pointer.
  AudioClip* ResolveClip(const std::string& name) override {
    for (auto& clip : layout_->clips)
      if (clip->Name() == name) return clip.get();
    throw LayoutError("names the sound clip \"" + name + "\", which the clips section lacks");
  }

  Material* ResolveMaterial(const std::string& name) override {
    for (auto& material : layout_->materials)
      if (material->Name() == name) return material.get();
    throw LayoutError("names the material \"" + name + "\", which the materials section lacks");
  }

  // An unknown type name throws, but an object without such a component gives null, which leaves
  // the caller to decide whether that is an error. With several matches the first one wins.
  Component* ResolveComponent(Object& object, const std::string& type) override {
    const TypeInfo* info = registry_.Find(type);
    if (!info) throw LayoutError("names the component type " + type + ", which does not exist");
    for (auto& c : object.Components())
      if (info->isInstance(*c)) return c.get();
    return nullptr;
  }

  // Points into the registry's own table instead of copying, so the registry must outlive whatever
  // keeps the result.
  const Operation* ResolveOperation(const std::string& type, const std::string& name) override {
    const TypeInfo* info = registry_.Find(type);
    if (!info) throw LayoutError("names " + type + "." + name + ", but there is no type " + type);
    auto it = info->operations.find(name);
    if (it == info->operations.end())
      throw LayoutError("names " + type + "." + name + ", which has no such operation");
    return &it->second;
  }

  [[noreturn]] static void Fail(Where where, const std::string& message) {
    throw Failure{std::move(where), message};
  }

 private:
  // The pointers are borrowed: json leads into the parsed root and type into the registry. The
  // path is kept for messages.
  struct Pending {
    Component* component;
    const TypeInfo* type;
    Json* json;
    std::string objectPath;
  };

  // "Canvas/StartBTN" splits into "Canvas" and "StartBTN". Roots may share a name: if the first
  // Canvas has no such child, the search goes on to the next one. Without a slash the root itself
  // is the answer.
  static Object* FindIn(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots) {
      if (root->Name() != first) continue;
      if (slash == std::string_view::npos) return root.get();
      if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  void LoadClips(const Json& clips) {
    if (!clips.is_object()) Fail({"clips", ""}, "must map clip names to files");
    for (auto& [name, file] : clips.items()) {
      if (!file.is_string()) Fail({"clips", name}, "must be a file name");
      std::string error;
      auto clip = AudioClip::Load(name, Assets::Path(file.get<std::string>()), error);
      // One clip that does not load fails the whole layout, with the loader's own reason.
      if (!clip) Fail({"clips", name}, error);
      layout_->clips.push_back(std::move(clip));
    }
  }

  void LoadMaterials(const Json& materials) {
    if (!materials.is_object()) Fail({"materials", ""}, "must map material names to materials");
    for (auto& [name, m] : materials.items()) {
      // The order matters: m is const, and operator[] on a const object must not be given a
      // missing key, so contains comes first.
      if (!m.is_object() || !m.contains("shader") || !m["shader"].is_string())
        Fail({"materials", name}, "needs a \"shader\" name");
      auto material = std::make_unique<Material>(name, m["shader"].get<std::string>());
      // The readers see just a value, so their errors get the material's name here.
      try {
        for (auto& [key, value] : m.items()) {
          if (key == "shader") continue;
          if (key == "texture") {
            FieldReader<std::string>::Read(material->texture, value, *this);
          } else if (key == "color") {
            FieldReader<Color>::Read(material->color, value, *this);
          } else if (key == "floats") {
            if (!value.is_object()) ThrowWrongType(value, "a map of property names to numbers");
            for (auto& [property, number] : value.items()) {
              float f = 0;
              FieldReader<float>::Read(f, number, *this);
              material->SetFloat(property, f);
            }
          } else {
            throw LayoutError("unknown key \"" + key + "\"");
          }
        }
      } catch (const LayoutError& e) {
        Fail({"materials", name}, e.what());
      }
      layout_->materials.push_back(std::move(material));
    }
  }

  // Recursion is bounded by kMaxObjectDepth.
  void CreateTree(Json& j, Object* parent, bool isTemplate, const std::string& prefix, int depth) {
    // Used in messages before the object exists: a nameless child of /Canvas is reported as
    // "/Canvas/?".
    const std::string parentPath = parent ? parent->Path() + "/" : prefix;
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
      Fail({parentPath + "?", ""}, "every object needs a \"name\"");
    // Checked after the name, so that the message can give it, and before anything is created at
    // this depth.
    if (depth > kMaxObjectDepth)
      Fail({parentPath + j["name"].get<std::string>(), ""},
           "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    const std::string name = j["name"].get<std::string>();
    // Templates go through their own calls so that they land in the scene's template list; an
    // ordinary object with a null parent becomes a root.
    Object* object = isTemplate ? (parent ? scene_.CreateTemplateChild(name, parent)
                                          : scene_.CreateTemplate(name))
                                : scene_.CreateObject(name, parent);
    const std::string path = object->Path();
    for (auto& [key, value] : j.items()) {
      try {
        ReadObjectKey(*object, key, value);
      } catch (const LayoutError& e) {
        Fail({path, key}, e.what());
      }
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) Fail({path, "components"}, "must be a list");
      for (auto& c : j["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          Fail({path, "components"}, "every component needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = registry_.Find(type);
        if (!info) Fail({path, type}, "unknown component type " + type);
        // Attached now with its fields unset, so that ResolveComponent can find it in the second
        // pass even from a component queued earlier.
        Component* component = object->AddComponent(info->create());
        pending_.push_back({component, info, &c, path});
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) Fail({path, "children"}, "must be a list");
      // The prefix matters just for objects without a parent; further down, the parent's path
      // takes its place.
      for (auto& child : j["children"]) CreateTree(child, object, isTemplate, prefix, depth + 1);
    }
  }

  void ReadObjectKey(Object& object, const std::string& key, const Json& value) {
    Vec2 v2;
    // CreateTree handles these itself; without this line they would be refused as unknown keys.
    if (key == "name" || key == "components" || key == "children") return;
    if (key == "tag") {
      std::string tag;
      FieldReader<std::string>::Read(tag, value, *this);
      object.SetTag(tag);
    } else if (key == "active") {
      bool active = true;
      FieldReader<bool>::Read(active, value, *this);
      object.SetActive(active);
    } else if (key == "pos") {
      FieldReader<Vec3>::Read(object.localPosition, value, *this);
    } else if (key == "rotation") {
      FieldReader<float>::Read(object.localEulerAngles.z, value, *this);
    } else if (key == "scale") {
      FieldReader<Vec2>::Read(v2, value, *this);
      // The file gives two numbers and depth stays 1: [2, 0.5] becomes {2, 0.5, 1}.
      object.localScale = {v2.x, v2.y, 1};
    } else if (key == "size") {
      FieldReader<Vec2>::Read(object.rect.size, value, *this);
    } else if (key == "anchorMin") {
      FieldReader<Vec2>::Read(object.rect.anchorMin, value, *this);
    } else if (key == "anchorMax") {
      FieldReader<Vec2>::Read(object.rect.anchorMax, value, *this);
    } else if (key == "pivot") {
      FieldReader<Vec2>::Read(object.rect.pivot, value, *this);
    } else if (key == "bleed") {
      // Stretched over the whole window, whatever its aspect.
      FieldReader<bool>::Read(object.rect.bleed, value, *this);
      // False leaves the anchors as they are. Keys are applied one after another, so an anchor key
      // that comes later overrides these values.
      if (object.rect.bleed) {
        object.rect.anchorMin = {0, 0};
        object.rect.anchorMax = {1, 1};
      }
    } else if (key == "stretch") {
      // Shorthand for the two anchors; unlike bleed, the flag itself is not stored.
      bool stretch = false;
      FieldReader<bool>::Read(stretch, value, *this);
      if (stretch) {
        object.rect.anchorMin = {0, 0};
        object.rect.anchorMax = {1, 1};
      }
    } else {
      throw LayoutError("unknown object key");
    }
  }

  // Sets the given fields first, then checks the type's required ones. It must run before Load
  // drops the JSON value, which both steps read.
  void SetFields(const Pending& p) {
    for (auto& [key, value] : p.json->items()) {
      if (key == "type") continue;
      const std::string where = p.type->name + "." + key;
      try {
        // Accepted for any component type and handled ahead of the field table, so a registered
        // field of this name would not be reached.
        if (key == "enabled") {
          bool enabled = true;
          FieldReader<bool>::Read(enabled, value, *this);
          p.component->SetEnabled(enabled);
          continue;
        }
        auto it = p.type->fields.find(key);
        if (it == p.type->fields.end()) throw LayoutError("no such field");
        it->second(*p.component, value, *this);
      } catch (const LayoutError& e) {
        Fail({p.objectPath, where}, e.what());
      }
    }
    for (const TypeInfo::Need& need : p.type->required) {
      const Where where{p.objectPath, p.type->name + "." + need.field};
      if (!p.json->contains(need.field)) {
        // A need that is not mustBeGiven may be left out; its minimum count then does not apply.
        if (need.mustBeGiven)
          Fail(where, "is missing; a " + p.type->name + " cannot work without it");
        continue;
      }
      // For JSON, size() is the number of items of a list or members of an object, 0 for null and
      // 1 for a plain value, so a lone string passes a minimum of 1.
      const std::size_t items = (*p.json)[need.field].size();
      if (items < need.minItems)
        Fail(where, "needs at least " + std::to_string(need.minItems) + " items, not " +
                        std::to_string(items));
    }
  }

  Scene& scene_;
  const ComponentRegistry& registry_;
  LoadedLayout* layout_ = nullptr;
  std::vector<Pending> pending_;
};

// Builds the parsed layout into the scene; reports and returns null when it does not fit.
std::unique_ptr<LoadedLayout> Build(Json& root, const std::string& prefix, Scene& scene,
                                    const ComponentRegistry& registry, std::string& error) {
  try {
    return Loader(scene, registry).Load(root);
  } catch (const Failure& f) {
    // Gives, for example, "layout main.json: /Canvas/StartBTN: Button.onClick: " and the message;
    // an empty field drops out with its colon.
    error = prefix + f.where.path + ": " + (f.where.field.empty() ? "" : f.where.field + ": ") +
            f.message;
  } catch (const Json::exception& e) {
    // Errors the JSON library throws by itself carry no object path, so the file name is all that
    // can be added.
    error = prefix + e.what();
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<LoadedLayout> LoadLayoutText(std::string_view text, std::string_view fileName,
                                             Scene& scene, const ComponentRegistry& registry,
                                             std::string& error) {
  const std::string prefix = "layout " + std::string(fileName) + ": ";
  Json root;
  if (!ParseLayout(text, prefix, root, error)) return nullptr;
  return Build(root, prefix, scene, registry, error);
}

std::unique_ptr<LoadedLayout> LoadLayout(const std::string& path, Scene& scene,
                                         const ComponentRegistry& registry, std::string& error) {
  std::string text;
  // The reader's reason is wrapped with the full path; later messages carry just the file name, so
  // "screens/main.json" shows as "main.json".
  if (!ReadInputFile(path, kMaxLayoutBytes, text, error)) {
    error = "layout " + path + ": " + error;
    return nullptr;
  }
  const std::string prefix = "layout " + std::filesystem::path(path).filename().string() + ": ";
  Json root;
  if (!ParseLayout(text, prefix, root, error)) return nullptr;
  // The scene's objects are made while the parsed values are alive: in the text's place, which is
  // not needed any more (a layout's text is about 48 KiB).
  std::string().swap(text);
  // The parsed root holds its own copies of the strings, so freeing the text above does not affect
  // it.
  return Build(root, prefix, scene, registry, error);
}

}  // namespace engine
