#include "engine/ui/register.h"

#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"

namespace engine {

void registerUi(Registry& r) {
    r.add<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
    r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    r.add<ControlGroup>("ControlGroup")
        .field("alpha", &ControlGroup::alpha)
        .field("blocksPointer", &ControlGroup::blocksPointer)
        .field("interactable", &ControlGroup::interactable);
    r.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("slice", &Image::slice)
        .field("pointerTarget", &Image::pointerTarget);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("bold", &Text::bold)
        .field("pointerTarget", &Text::pointerTarget)
        .custom("align", [](Text& t, const nlohmann::json& j, LoadContext& ctx) {
            std::string s;
            FieldIO<std::string>::read(j, s, ctx);
            if (s == "left")
                t.align = TextAlign::Left;
            else if (s == "center")
                t.align = TextAlign::Center;
            else if (s == "right")
                t.align = TextAlign::Right;
            else
                ctx.fail("text aligns \"left\", \"center\" or \"right\"");
        });
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("cancel", &Button::cancel)
        .field("onClick", &Button::onClick);
    r.add<Slider>("Slider")
        .field("interactable", &Slider::interactable)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("fillColor", &Slider::fillColor)
        .custom("value",
                [](Slider& s, const nlohmann::json& j, LoadContext& ctx) {
                    float v = 0.0f;
                    FieldIO<float>::read(j, v, ctx);
                    s.setValueQuietly(v);
                })
        .field("onValueChanged", &Slider::onValueChanged);
    r.add<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable)
        .custom("isOn",
                [](Toggle& t, const nlohmann::json& j, LoadContext& ctx) {
                    bool on = false;
                    FieldIO<bool>::read(j, on, ctx);
                    t.setIsOnQuietly(on);
                })
        .field("onValueChanged", &Toggle::onValueChanged);
    r.add<Dropdown>("Dropdown")
        .field("interactable", &Dropdown::interactable)
        .field("options", &Dropdown::options)
        .custom("value",
                [](Dropdown& d, const nlohmann::json& j, LoadContext& ctx) {
                    int v = 0;
                    FieldIO<int>::read(j, v, ctx);
                    d.setValueQuietly(v);
                })
        .field("onValueChanged", &Dropdown::onValueChanged);
    r.add<TouchReport>("TouchReport").field("onDown", &TouchReport::onDown).field("onUp", &TouchReport::onUp);
}

} // namespace engine
