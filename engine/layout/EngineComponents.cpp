/*
 * Tells the registry which engine components a layout file may create and which of their members
 * it may set. Each chain adds a type and then its fields; the member's or setter's type picks the
 * FieldReader that will convert the JSON value. Nothing is read here: the registry stores closures
 * that run later, when a layout loads. The two readers for text enums stand before the
 * registrations because those instantiate them, and the general FieldReader has no definition to
 * fall back on.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Animation.h"
#include "engine/layout/AnimationFields.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Reads an alignment by exact name and casts its index in the table to the enum, so the table must
// follow the enumerators' order: "MiddleCenter" is index 4. The string test comes before `get`,
// which would throw the JSON library's own error on another type; unknown names and other types
// end in ThrowWrongType.
template <>
struct FieldReader<TextAnchor> {
  static void Read(TextAnchor& out, const Json& j, ResolveContext&) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    if (j.is_string())
      for (int i = 0; i < 9; ++i)
        if (j.get<std::string>() == names[i]) {
          out = static_cast<TextAnchor>(i);
          return;
        }
    ThrowWrongType(j, "an alignment such as \"MiddleCenter\" or \"UpperLeft\"");
  }
};

// Compares the JSON value directly with each name. A number or a list simply compares unequal, so
// it reaches the same error as an unknown name without a separate type test.
template <>
struct FieldReader<VerticalOverflow> {
  static void Read(VerticalOverflow& out, const Json& j, ResolveContext&) {
    if (j == "Truncate") {
      out = VerticalOverflow::Truncate;
    } else if (j == "Overflow") {
      out = VerticalOverflow::Overflow;
    } else {
      ThrowWrongType(j, "\"Truncate\" or \"Overflow\"");
    }
  }
};

// Must run before a layout using these types is loaded. Adding a name again replaces the earlier
// entry with its fields, so a type's whole list belongs in one chain. The quoted names are the
// keys layouts use: renaming one breaks existing layouts, while renaming a C++ member does not.
void RegisterEngineComponents(ComponentRegistry& registry) {
  // Property runs the component's setter, whereas Field writes straight into the member. Code that
  // must react to a change therefore needs Property.
  registry.Add<Image>("Image")
      .Property("color", &Image::SetColor)
      .OptionalProperty("material", &Image::SetMaterial)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor)
      .Field("cover", &Image::cover)
      .Field("raycastTarget", &Image::raycastTarget);
  registry.Add<Text>("Text")
      .Property("text", &Text::SetText)
      .Property("color", &Text::SetColor)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("wordWrap", &Text::wordWrap)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("announce", &Text::announce);
  // Optional compiles for pointer members only and adds no requirement, so the component must cope
  // with a layout that gives no label. Bindings read for `onClick` are added to the event's
  // handlers and do not replace those already there.
  registry.Add<Button>("Button")
      .Property("interactable", &Button::SetInteractable)
      .Field("touchMargin", &Button::touchMargin)
      .Optional("label", &Button::label)
      .Field("onClick", &Button::onClick);
  // `group` is a reference passed to a setter, so it needs OptionalProperty; plain Property would
  // make every layout with a Toggle name a group.
  registry.Add<Toggle>("Toggle")
      .Property("isOn", &Toggle::SetIsOnWithoutNotify)
      .Property("interactable", &Toggle::SetInteractable)
      .Field("touchMargin", &Toggle::touchMargin)
      .Optional("label", &Toggle::label)
      .OptionalProperty("group", &Toggle::SetGroup)
      .Optional("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged);
  registry.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // Fields are stored by name, so the order of these calls does not set the order of loading; the
  // layout's key order does. A layout that writes `value` before `minValue` and `maxValue` runs
  // the setter while those still hold their earlier values.
  registry.Add<Slider>("Slider")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("interactable", &Slider::SetInteractable)
      .Field("touchMargin", &Slider::touchMargin)
      .Optional("label", &Slider::label)
      .Optional("fillRect", &Slider::fillRect)
      .Optional("handleRect", &Slider::handleRect)
      .Property("value", &Slider::SetValueWithoutNotify)
      .Field("onValueChanged", &Slider::onValueChanged);
  registry.Add<ScrollView>("ScrollView")
      .Field("content", &ScrollView::content)
      .Field("wheelStep", &ScrollView::wheelStep)
      .Field("keyStep", &ScrollView::keyStep)
      .Field("decelerationRate", &ScrollView::decelerationRate);
  registry.Add<KeyboardFocus>("KeyboardFocus")
      .Optional("ring", &KeyboardFocus::ring)
      .Field("ringPadding", &KeyboardFocus::ringPadding);
  // Without a `clip` key the member keeps the value the component was created with.
  registry.Add<AudioSource>("AudioSource")
      .Optional("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("music", &AudioSource::music);
  registry.Add<Animation>("Animation")
      .Field("length", &Animation::length)
      .Field("events", &Animation::events);
  // The member's type decides which numbers are accepted: a float takes 2 or 2.5, an int refuses
  // 2.5. Changing a member's type can thus make existing layouts fail to load.
  registry.Add<ParticleSystem>("ParticleSystem")
      .Optional("material", &ParticleSystem::material)
      .Field("rate", &ParticleSystem::rate)
      .Field("burst", &ParticleSystem::burst)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("spread", &ParticleSystem::spread)
      .Field("direction", &ParticleSystem::direction)
      .Field("size", &ParticleSystem::size)
      .Field("sizeEnd", &ParticleSystem::sizeEnd)
      .Field("area", &ParticleSystem::area)
      .Field("fillRect", &ParticleSystem::fillRect)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("color", &ParticleSystem::color)
      .Field("colorEnd", &ParticleSystem::colorEnd)
      .Field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace engine
