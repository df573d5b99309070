#pragma once
// A scene: the object tree, its components in one explicit execution order, its routines and the
// engine systems (physics, rendering, UI) that serve it.
//
// Frame order, driven by the frame loop: input -> RunStarts -> physics steps (each followed by
// trigger delivery) -> RunUpdates -> TickRoutines -> RunLateUpdates -> render -> FlushDestroys and
// a pending scene load.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Schema.h"

namespace eng {

class Services;

// A scene built against the engine's rules (an execution order naming no such component type).
class SceneError final : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A recipe for an object tree; copies get fresh components.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};
// A template field inspects as its name (null when unset); data names it too, and a name is
// written back as the template of that name held by another field of the scene.
Json ToJson(const Template& t);
template <>
struct FieldValue<Template> {
    static constexpr RefKind kKind = RefKind::Template;
    static Json Show(const Template& t) { return ToJson(t); }
    static Json Save(const Template& t) { return ToJson(t); }
    static void Load(Template& t, const Json& j, const Component& owner);
    static void References(const std::string& name, const Template& t,
                           std::vector<FieldReference>& out) {
        out.push_back({name, kKind, static_cast<bool>(t.build), nullptr});
    }
};

// The run's templates by name (a Service), so that scene data can name one: the templates each
// built scene holds in its fields are added here (AddTemplatesOf).
class TemplateLibrary final : public Service {
  public:
    static TemplateLibrary& Of(Services& services);
    // Each template a field of the scene holds, under its name, unless one has that name already.
    void AddTemplatesOf(const Scene& scene);
    const Template* Find(std::string_view name) const;

  private:
    std::map<std::string, Template, std::less<>> templates_;
};

// Base of an engine system that lives as long as its scene.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
};

class Scene final {
  public:
    Scene(Services& services, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Services& services() const { return services_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool built() const { return built_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template under a parent (or at the root). After the scene is built, the copy's
    // creation and activation calls run at once.
    GameObject& Instantiate(const Template& tpl, GameObject* parent = nullptr);
    // Deferred: the object leaves play now and is freed at the end of the frame.
    void Destroy(GameObject& object);
    // As Destroy, and references to it read as unset at once.
    void DestroyImmediate(GameObject& object);

    // Component types in the order their calls run, named by their `kTypeName`; unlisted types
    // follow, in scene order. An unknown or repeated entry is a SceneError: a misspelt name would
    // otherwise silently rank its type last.
    void SetExecutionOrder(std::vector<std::string_view> typeNames);
    // Runs every creation call (and activation call of active components) in execution order.
    void Build();

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastApplicationQuit();
    void BroadcastApplicationPause(bool paused);
    void TickRoutines();
    void FlushDestroys();

    RoutineScheduler& routines() { return *routines_; }

    // Lookup for automation and tests; game code reaches others through scene-set references.
    // `path` as GameObject::Path writes it ("TileParent/Trap[3]"); a bare name that siblings
    // share means the first of them.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    std::vector<Component*> ComponentsOfType(std::string_view typeName) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : ordered_)
            if (auto* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }

    template <class S>
    S& System() {
        auto& slot = systems_[typeid(S)];
        if (!slot)
            slot = std::make_unique<S>(*this);
        return static_cast<S&>(*slot);
    }
    template <class S>
    S* FindSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Grow when the tree changes shape (an object made, moved to another parent or destroyed, a
    // component added) and when an object's activity or a component's enabled flag changes:
    // what is derived from the tree (the UI's layout and draw order) is rebuilt only then.
    unsigned long long treeVersion() const { return treeVersion_; }
    unsigned long long activityVersion() const { return activityVersion_; }

    // Watched objects whose transform changed since the last call, each once: `visit(object)`
    // for each, and the list starts over. Descendants moved with them are not listed apart.
    template <class Visit>
    void MovedSince(const Visit& visit) {
        for (GameObject* o : moved_) {
            o->movedQueued_ = false;
            visit(*o);
        }
        moved_.clear();
    }
    void NoteMoved(GameObject& object) {
        if (object.movedQueued_ || object.destroyed())
            return;
        object.movedQueued_ = true;
        moved_.push_back(&object);
    }

    // Called by GameObject.
    void ComponentAttached(Component& c);
    void ActiveChanged(GameObject& object, bool nowActive);
    void EnabledChanged(Component& c);

  private:
    friend class GameObject;
    const std::vector<Component*>& Ordered();
    // Calls `call` on each component of `list` (in execution order) as it stood when the pass
    // began (calls may add or remove components); the snapshots reuse their buffers.
    template <class Call>
    void ForEachIn(const std::vector<Component*>& list, const Call& call);
    template <class Call>
    void ForEachOrdered(const Call& call) {
        ForEachIn(Ordered(), call);
    }
    // The components each per-frame pass visits, in execution order: those not started yet, and
    // those whose type has Update or LateUpdate. Rebuilt only after the order or membership
    // changed, so a frame visits what has something to do, not every component of the scene.
    void RefreshPassLists();
    int RankOf(std::string_view typeName) const;
    bool GetsFrameCall(const Component& c) const;
    void Number(GameObject& root);
    void Awaken(const std::vector<Component*>& components);
    void DeliverEnable(Component& c, bool active);
    void FreeSubtree(GameObject& object);

    Services& services_;
    int buildIndex_;
    std::string name_;
    bool built_ = false;
    int batching_ = 0;
    long long nextSequence_ = 0;
    std::vector<std::string> executionOrder_;

    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;

    std::vector<Component*> ordered_;  // every live component, by (rank, sequence)
    bool orderDirty_ = false;
    std::vector<Component*> starters_, updaters_, lateUpdaters_;
    bool passListsDirty_ = true;
    std::vector<std::vector<Component*>> passSnapshots_;  // one per pass running (passes nest)
    size_t passDepth_ = 0;
    unsigned long long treeVersion_ = 0;
    unsigned long long activityVersion_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> moved_;  // watched objects moved since MovedSince last ran
};

// Every value of type V the scene's fields hold, alone or in a list, until `visit` returns true:
// the templates and the art a built scene names.
template <class V, class Visit>
void ForEachHeld(const Scene& scene, const Visit& visit) {
    bool done = false;
    scene.ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            const TypeSchema& schema = c->schema();
            for (const FieldInfo& f : schema.fields) {
                if (done || !f.copy)
                    continue;
                if (*f.type == typeid(V)) {
                    done = visit(*std::static_pointer_cast<const V>(f.copy(schema.self(*c))));
                } else if (*f.type == typeid(std::vector<V>)) {
                    // Held while the loop reads it.
                    const auto list =
                        std::static_pointer_cast<const std::vector<V>>(f.copy(schema.self(*c)));
                    for (const V& v : *list)
                        done = done || visit(v);
                }
            }
        }
    });
}

}  // namespace eng
