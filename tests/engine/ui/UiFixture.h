#pragma once
// A scene with one canvas and a hand-driven pointer, for UI tests. At the default 1920x1080 screen
// the canvas scale is 1, so canvas units are screen pixels.
#include <memory>
#include <string>

#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

class UiFixture {
  public:
    explicit UiFixture(int screenW = 1920, int screenH = 1080) {
        services.screen.Resize(screenW, screenH);
        scene = std::make_unique<eng::Scene>(services, 0, "ui");
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        scene->Build();
    }

    eng::UiSystem& ui() { return scene->System<eng::UiSystem>(); }

    // An element whose rect is `r` relative to its parent's bottom-left corner (anchors and pivot
    // at the bottom-left).
    eng::GameObject& Element(const std::string& name, eng::Rect r,
                             eng::GameObject* parent = nullptr) {
        eng::GameObject& o = scene->CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.w, r.h});
        rt.SetAnchoredPosition({r.x, r.y});
        return o;
    }
    // An element covering its whole parent.
    eng::GameObject& Panel(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = scene->CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
        return o;
    }
    eng::CanvasGroup& Group(const std::string& name, eng::GameObject*& object,
                            eng::GameObject* parent = nullptr) {
        object = &Panel(name, parent);
        return object->AddComponent<eng::CanvasGroup>();
    }
    // An image button counting its clicks into `clicks`.
    eng::Button& MakeButton(const std::string& name, eng::Rect r, int* clicks,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject& o = Element(name, r, parent);
        o.AddComponent<eng::Image>();
        auto& b = o.AddComponent<eng::Button>();
        if (clicks)
            b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // One UI dispatch with the pointer as set by `change`.
    template <class Change>
    void Dispatch(Change change, float dt = 1.0f / 60.0f) {
        services.time.deltaTime = dt;
        services.time.time += dt;
        ++services.time.frameCount;
        services.input.BeginFrame();
        change(services.input);
        ui().DispatchPointer(services.input);
    }
    void PressAt(eng::Vec2 p) {
        Dispatch([p](eng::Input& in) { in.PressPointer(p); });
    }
    void MoveTo(eng::Vec2 p) {
        Dispatch([p](eng::Input& in) { in.MovePointer(p); });
    }
    void ReleaseAt(eng::Vec2 p) {
        Dispatch([p](eng::Input& in) { in.ReleasePointer(p); });
    }
    void Idle() {
        Dispatch([](eng::Input&) {});
    }
    void Tap(eng::Vec2 p) {
        PressAt(p);
        ReleaseAt(p);
    }

    eng::Services services;
    std::unique_ptr<eng::Scene> scene;
    eng::GameObject* canvas = nullptr;
};

}  // namespace testing_support
