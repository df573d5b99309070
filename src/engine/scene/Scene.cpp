/*
 * Carries an object tree from creation to release and makes its components' calls in one order, by
 * rank and then sequence. Components attached before Build, or while Instantiate runs a recipe,
 * wait in pendingAwake_; Number then gives them tree order and Awaken makes their first calls. The
 * per-frame passes walk snapshots of lists that are rebuilt only when a dirty flag is set. Destroy
 * just marks and queues an object, so the raw pointers in those lists hold until FlushDestroys,
 * which must therefore run outside a pass. Template fields are loaded by name, from the scene
 * first and then from the library.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Services.h"

namespace eng {

Json ToJson(const Template& t) {
    return t.name.empty() ? Json(nullptr) : Json(t.name);
}

TemplateLibrary& TemplateLibrary::Of(Services& services) {
    return services.GetOrProvide<TemplateLibrary>();
}

void TemplateLibrary::AddTemplatesOf(const Scene& scene) {
    ForEachHeld<Template>(scene, [this](const Template& t) {
        // emplace keeps the entry already there, so the first template met under a name wins.
        if (!t.name.empty() && t.build)
            templates_.emplace(t.name, t);
        // False tells ForEachHeld to go on, so the walk reaches all the fields.
        return false;
    });
}

// The pointer stays good as more templates are added, because a std::map does not move its nodes.
const Template* TemplateLibrary::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// Both throws come before t is written, so a failed load leaves the field as it was.
void FieldValue<Template>::Load(Template& t, const Json& j, const Component& owner) {
    if (j.is_null()) {
        t = {};
        return;
    }
    if (!j.is_string())
        throw FieldError("not a template's name: " + j.dump());
    const std::string name = j.get<std::string>();
    if (t.name == name)
        return;
    // One of the scene's own first, else the one the run knows by that name.
    std::optional<Template> found;
    // The match is copied out because the value visited may be a temporary made by f.copy, gone
    // once the visit ends.
    ForEachHeld<Template>(owner.scene(), [&](const Template& held) {
        if (held.name == name)
            found = held;
        return found.has_value();
    });
    if (!found)
        if (const Template* known = TemplateLibrary::Of(owner.services()).Find(name))
            found = *known;
    if (!found)
        throw FieldError("no template named " + name);
    t = std::move(*found);
}

namespace {
// Ends lifetimes only: OnDestroy and the release of memory are left to FlushDestroys.
void EndLifetimes(GameObject& object) {
    for (auto& child : object.children())
        EndLifetimes(*child);
    for (auto& c : object.components())
        c->lifetime().End();
    object.lifetime().End();
}
}  // namespace

Scene::Scene(Services& services, int buildIndex, std::string name)
    : services_(services), buildIndex_(buildIndex), name_(std::move(name)) {
    // The clock reads the time through this scene at each call, so the scheduler must not outlive
    // the scene.
    RoutineClock clock{[this] { return services_.time.time; },
                       [this] { return services_.time.frameCount; }};
    routines_ = std::make_unique<RoutineScheduler>(std::move(clock));
}

// The index loop reads the size afresh each turn, so a root added meanwhile is destroyed too. The
// flush has to precede the reset of routines_, since FreeSubtree stops routines through it.
Scene::~Scene() {
    // Unloading: every object leaves play and is destroyed, then the routines, then the systems.
    for (size_t i = 0; i < roots_.size(); ++i)
        Destroy(*roots_[i]);
    FlushDestroys();
    routines_.reset();
    systems_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ++treeVersion_;
    if (parent) {
        ref.parent_ = parent;
        // A child made under an inactive parent starts inactive, so Awaken calls its Awake but not
        // its OnEnable.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

GameObject& Scene::Instantiate(const Template& tpl, GameObject* parent) {
    // A counter, since a recipe may instantiate another. The inner call brings it from 2 back to 1
    // and wakes nothing; the outer one reaches 0, then numbers and wakes the whole copy.
    ++batching_;
    GameObject& obj = CreateObject(tpl.name, parent);
    if (tpl.build)
        tpl.build(obj);
    --batching_;
    if (built_ && batching_ == 0) {
        Number(obj);
        std::vector<Component*> fresh;
        // Swapped out first, so that an Instantiate made from an Awake finds only its own
        // components waiting.
        fresh.swap(pendingAwake_);
        Awaken(fresh);
    }
    return obj;
}

void Scene::Destroy(GameObject& object) {
    // Queued once at most, so FlushDestroys never meets the same object twice in a batch.
    if (object.destroyed())
        return;
    object.MarkDestroyed();
    pendingDestroy_.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    Destroy(object);
    EndLifetimes(object);
}

void Scene::SetExecutionOrder(std::vector<std::string_view> typeNames) {
    // Built apart from executionOrder_, so a bad entry throws with the old order still in force.
    std::vector<std::string> order;
    for (std::string_view name : typeNames) {
        const std::string entry(name);
        if (!TypeRegistry::Known(name))
            throw SceneError("scene " + name_ + ": the execution order names \"" + entry +
                             "\", which is no component type");
        if (std::find(order.begin(), order.end(), entry) != order.end())
            throw SceneError("scene " + name_ + ": the execution order lists \"" + entry +
                             "\" twice");
        order.push_back(entry);
    }
    executionOrder_ = std::move(order);
    // Ranks are cached on the components and would otherwise still follow the old order.
    for (Component* c : ordered_)
        c->rank_ = RankOf(c->TypeName());
    orderDirty_ = true;
}

// The rank is the place in the list, or the list's length when absent. With two types listed they
// rank 0 and 1 and all others 2, which leaves those to be ordered by sequence.
int Scene::RankOf(std::string_view typeName) const {
    auto it = std::find(executionOrder_.begin(), executionOrder_.end(), typeName);
    return static_cast<int>(it - executionOrder_.begin());
}

void Scene::ComponentAttached(Component& c) {
    ++treeVersion_;
    c.rank_ = RankOf(c.TypeName());
    c.sequence_ = nextSequence_++;
    ordered_.push_back(&c);
    orderDirty_ = true;
    // The rest of the tree may not be there yet, so the wake-up waits for Build or the outermost
    // Instantiate. Otherwise Awake runs before the attaching call returns.
    if (!built_ || batching_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    Awaken({&c});
}

// Replaces the numbers given at attachment. From 0, a root with two components and a child with
// one get 0, 1 and 2. After Build the count goes on, so a new copy follows older components of
// equal rank.
void Scene::Number(GameObject& root) {
    // Scene order: depth first, parents before children, components in attachment order.
    for (auto& c : root.components())
        c->sequence_ = nextSequence_++;
    for (auto& child : root.children())
        Number(*child);
    orderDirty_ = true;
}

const std::vector<Component*>& Scene::Ordered() {
    if (orderDirty_) {
        std::stable_sort(ordered_.begin(), ordered_.end(), [](Component* a, Component* b) {
            return a->rank_ != b->rank_ ? a->rank_ < b->rank_ : a->sequence_ < b->sequence_;
        });
        orderDirty_ = false;
        // The pass lists copy this order, so a new sort makes them stale.
        passListsDirty_ = true;
    }
    return ordered_;
}

// Each component gets Awake and then OnEnable before the next one's Awake. Sorting a copy keeps
// the walk unaffected by calls that attach or wake others.
void Scene::Awaken(const std::vector<Component*>& components) {
    std::vector<Component*> list = components;
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
        return a->rank_ != b->rank_ ? a->rank_ < b->rank_ : a->sequence_ < b->sequence_;
    });
    for (Component* c : list) {
        // Tested at each turn, because an earlier Awake may have destroyed or already woken this
        // one.
        if (c->awoken_ || !c->lifetime().Alive() || c->gameObject().destroyed())
            continue;
        c->awoken_ = true;
        c->Awake();
        // Awake may itself have switched the component on, in which case DeliverEnable has already
        // made this call.
        if (c->isActiveAndEnabled() && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

void Scene::Build() {
    if (built_)
        return;
    nextSequence_ = 0;
    for (auto& root : roots_)
        Number(*root);
    // Set before Awaken, so that what an Awake attaches or instantiates wakes at once instead of
    // waiting in pendingAwake_ for a Build that will not run again.
    built_ = true;
    std::vector<Component*> all;
    all.swap(pendingAwake_);
    Awaken(all);
}

// enabledCalled_ records the last call delivered, so OnEnable and OnDisable alternate however
// often the flags are set. Before Awake nothing is sent; Awaken reads the state itself.
void Scene::DeliverEnable(Component& c, bool active) {
    if (!c.awoken_)
        return;
    const bool shouldBeOn = active && c.enabled_;
    if (shouldBeOn && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!shouldBeOn && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void Scene::ActiveChanged(GameObject& object, bool nowActive) {
    ++activityVersion_;
    if (!built_)
        return;
    for (auto& c : object.components())
        DeliverEnable(*c, nowActive);
}

void Scene::EnabledChanged(Component& c) {
    ++activityVersion_;
    if (!built_)
        return;
    DeliverEnable(c, c.gameObject().activeInHierarchy());
}

// Each nesting level has its own snapshot: a pass begun inside another uses slot 1 while slot 0 is
// still being read. Components attached meanwhile wait for a later pass, and destroyed ones remain
// in the snapshot, so `call` must check that its component may still be called.
template <class Call>
void Scene::ForEachIn(const std::vector<Component*>& list, const Call& call) {
    if (passSnapshots_.size() <= passDepth_)
        passSnapshots_.resize(passDepth_ + 1);
    // By index: a nested pass may grow the list of snapshots.
    const size_t depth = passDepth_++;
    passSnapshots_[depth].assign(list.begin(), list.end());
    for (size_t i = 0; i < passSnapshots_[depth].size(); ++i)
        call(passSnapshots_[depth][i]);
    passSnapshots_[depth].clear();
    --passDepth_;
}

void Scene::RefreshPassLists() {
    // Both flags count, since attaching a component sets only orderDirty_.
    if (!passListsDirty_ && !orderDirty_)
        return;
    // Ordered() may mark the lists dirty again as it sorts; they are rebuilt from its result.
    const std::vector<Component*>& all = Ordered();
    passListsDirty_ = false;
    for (auto* list : {&starters_, &updaters_, &lateUpdaters_}) {
        list->clear();
        list->reserve(all.size());
    }
    for (Component* c : all) {
        if (!c->started_)
            starters_.push_back(c);
        if (c->hasUpdate_)
            updaters_.push_back(c);
        if (c->hasLateUpdate_)
            lateUpdaters_.push_back(c);
    }
}

void Scene::RunStarts() {
    RefreshPassLists();
    ForEachIn(starters_, [this](Component* c) {
        // A component that is inactive now stays on the list and is tried again on later passes,
        // so its Start comes once it is active.
        if (c->started_ || !c->awoken_ || !c->lifetime().Alive() || !c->isActiveAndEnabled())
            return;
        // Set before the call, so a nested pass cannot start it again.
        c->started_ = true;
        passListsDirty_ = true;  // it leaves the list of components to start
        c->Start();
    });
}

// Asked just before each call, so a component switched off earlier in a pass is skipped in that
// same pass. One attached during updates gets no frame call until RunStarts has started it.
bool Scene::GetsFrameCall(const Component& c) const {
    return c.started_ && c.lifetime().Alive() && c.isActiveAndEnabled() &&
           (!services_.time.gamePaused || c.UpdatesWhilePaused());
}

void Scene::RunUpdates() {
    RefreshPassLists();
    ForEachIn(updaters_, [this](Component* c) {
        if (!c->hasUpdate_ || !GetsFrameCall(*c))
            return;
        c->Update();
        if (!c->hasUpdate_)
            passListsDirty_ = true;  // its type has none: the pass leaves it out from now on
    });
}

void Scene::RunLateUpdates() {
    RefreshPassLists();
    ForEachIn(lateUpdaters_, [this](Component* c) {
        if (!c->hasLateUpdate_ || !GetsFrameCall(*c))
            return;
        c->LateUpdate();
        if (!c->hasLateUpdate_)
            passListsDirty_ = true;
    });
}

// Unlike the frame calls, the two broadcasts ignore gamePaused, so a paused game still hears of a
// quit or a change of pause.
void Scene::BroadcastApplicationQuit() {
    ForEachOrdered([](Component* c) {
        if (c->started_ && c->lifetime().Alive() && c->isActiveAndEnabled())
            c->OnApplicationQuit();
    });
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachOrdered([paused](Component* c) {
        if (c->started_ && c->lifetime().Alive() && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
    });
}

void Scene::TickRoutines() {
    // Routines wait on game time and frames of play, so a paused game resumes none.
    if (!services_.time.gamePaused)
        routines_->Tick();
}

// Children go before their parent, and OnDestroy reaches only components that had Awake. Routines
// are stopped by owner address, which must happen while the component still exists. The memory
// itself goes when FlushDestroys erases the owning pointer.
void Scene::FreeSubtree(GameObject& object) {
    for (auto& child : object.children())
        FreeSubtree(*child);
    for (auto& c : object.components()) {
        if (c->awoken_)
            c->OnDestroy();
        c->Detached();
        routines_->StopOwned(c.get());
        c->lifetime().End();
    }
    object.lifetime().End();
}

void Scene::FlushDestroys() {
    // An OnDestroy may destroy further objects; they land in the emptied queue and the loop takes
    // them as the next batch.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        // Drop objects whose ancestor is also going: the ancestor frees them.
        std::vector<GameObject*> tops;
        // With A, A's grandchild C and an unrelated D in the batch, C's climb through its parents
        // meets A, so only A and D are kept. Freeing A releases C as well, and a separate entry
        // for C would then dangle.
        for (GameObject* o : batch) {
            bool covered = false;
            for (GameObject* p = o->parent(); p && !covered; p = p->parent())
                covered = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!covered)
                tops.push_back(o);
        }
        // Moved objects about to be freed leave the list first.
        moved_.erase(std::remove_if(moved_.begin(), moved_.end(),
                                    [](GameObject* o) { return o->destroyed(); }),
                     moved_.end());
        for (GameObject* o : tops)
            FreeSubtree(*o);
        // Forget the components before their memory goes.
        auto gone = [](Component* c) { return c->gameObject().destroyed(); };
        // The test reads each component's object, so it must run before the erasure below.
        ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), gone), ordered_.end());
        passListsDirty_ = true;
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone),
                            pendingAwake_.end());
        ++treeVersion_;
        for (GameObject* o : tops) {
            // No ancestor of a top is in this batch, so the parent's list is still there to erase
            // from.
            auto& siblings = o->parent() ? o->parent()->children_ : roots_;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [o](auto& p) { return p.get() == o; });
            if (it != siblings.end())
                siblings.erase(it);
        }
    }
}

namespace {
// One segment of a path among the live objects of one level: "Trap[3]" is the fourth named Trap
// (as GameObject::Path writes it), a bare name the first of that name.
GameObject* FindSegment(const std::vector<std::unique_ptr<GameObject>>& level,
                        std::string_view part) {
    if (const size_t open = part.rfind('[');
        open != std::string_view::npos && open > 0 && part.back() == ']') {
        const std::string_view name = part.substr(0, open);
        const char* first = part.data() + open + 1;
        const char* last = part.data() + part.size() - 1;
        int place = -1;
        auto [end, ec] = std::from_chars(first, last, place);
        // The count drops only on a matching name: for "Trap[3]" it goes 3, 2, 1, 0 and the fourth
        // match returns. A malformed index, or too few matches, falls through to a search for the
        // whole text as a name.
        if (ec == std::errc() && end == last && first != last && place >= 0)
            for (auto& o : level)
                if (!o->destroyed() && o->name == name && place-- == 0)
                    return o.get();
    }
    for (auto& o : level)
        if (!o->destroyed() && o->name == part)
            return o.get();
    return nullptr;
}
}  // namespace

// For "TileParent/Trap[3]" the slash is at 10, so the first segment is characters 0 to 9 and the
// next starts at 11. Each level follows one match without backtracking: if the first "A" has no
// "B", "A/B" is null even when a second "A" has one. A trailing slash asks for a child with an
// empty name.
GameObject* Scene::Find(std::string_view path) const {
    const std::vector<std::unique_ptr<GameObject>>* level = &roots_;
    GameObject* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        found = FindSegment(*level, part);
        if (!found)
            return nullptr;
        if (slash == std::string_view::npos)
            return found;
        level = &found->children_;
        start = slash + 1;
    }
    return found;
}

// Visits parents before children, inactive objects included, and skips a destroyed object with all
// below it. `fn` must not add or remove roots or siblings of its object, as the loops hold
// iterators into those lists.
void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed())
            return;
        fn(o);
        for (auto& c : o.children())
            walk(*c);
    };
    for (auto& r : roots_)
        walk(*r);
}

// Matches the exact type name, so derived types are left out, unlike FindComponent. Results come
// in tree order, not execution order.
std::vector<Component*> Scene::ComponentsOfType(std::string_view typeName) const {
    std::vector<Component*> out;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components())
            if (c->TypeName() == typeName)
                out.push_back(c.get());
    });
    return out;
}

}  // namespace eng
