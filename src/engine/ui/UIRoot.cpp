/*
 * Turns the object tree under a root into one back-to-front list and uses it both for drawing and
 * for finding what a touch hits, so the two agree on what is in front. Walk collects entries with
 * inherited alpha, clip and panel path, Sorted orders them, Draw goes through them forwards and
 * Raycast backwards. Input state is shared by all roots: ProcessInput turns touches into select,
 * press, drag and click events for the receivers on the hit object. UpdateLayout brings camera
 * sizes, grids, labels and anchors up to date.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanelOrder.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

namespace {

// How far the camera stands in front of the root's plane. The far plane is twice this, so content
// has equal room before and behind that plane.
constexpr float CAMERA_DISTANCE = 5000.0f;

// One finger from touch down to release. The objects are held by Ref because an event handler may
// destroy them in between; dragTarget stays empty until the drag starts.
struct Press {
    Ref<GameObject> target;
    Ref<GameObject> dragTarget;
    Vector2 start;
    bool dragging = false;
};

// One state for all roots, so there is a single selected and a single hovered object; presses are
// kept by finger id.
struct TouchState {
    std::map<int, Press> presses;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
};

TouchState& State() {
    static TouchState state;
    return state;
}

// The receivers of an object's enabled components.
std::vector<UIEventReceiver*> Receivers(GameObject* o) {
    std::vector<UIEventReceiver*> found;
    if (o == nullptr) return found;
    for (Component* c : o->GetAllComponents()) {
        // Disabling a component is enough to stop its events, even while its object stays active.
        if (!c->enabled()) continue;
        if (auto* r = dynamic_cast<UIEventReceiver*>(c)) found.push_back(r);
    }
    return found;
}

// The receivers are gathered before the first call, so a component added by a handler does not get
// the event in progress.
template <typename F>
void Send(GameObject* o, F&& f) {
    for (UIEventReceiver* r : Receivers(o)) f(*r);
}

// The object on or above `o` whose receiver takes drags.
GameObject* DragTarget(GameObject* o) {
    // Starts at the pressed object and climbs, so a press on an item can drag a container around
    // it. The nearest taker wins.
    for (; o != nullptr; o = o->parent()) {
        for (UIEventReceiver* r : Receivers(o))
            if (r->WantsDrag()) return o;
    }
    return nullptr;
}

// The upright box around the projected corners. For a rotated widget it is larger than the widget
// itself, since a clip is always an upright rectangle.
DrawClip ScreenBounds(const Camera::View& view, const Vector3 corners[4]) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const Vector3 s = view.Project(view.ToCamera(corners[i]));
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    DrawClip clip;
    clip.enabled = true;
    clip.x = minX;
    clip.y = minY;
    clip.width = std::max(0.0f, maxX - minX);
    clip.height = std::max(0.0f, maxY - minY);
    return clip;
}

// One thing to draw, with either widget or model set, never both, plus the keys it is sorted by.
struct RawEntry {
    const UIWidget* widget = nullptr;
    const Component* model = nullptr;   // a UI-layer mesh renderer or 3D text
    float alpha = 1.0f;
    DrawClip clip;
    bool ordered = false;   // under a top-level child that is an ordered panel
    float group = 0.0f;     // the top-level child's z (children without a panel order)
    int path = 0;           // the ordered panels around it, outermost first (an index into the walk's paths)
    int depth = 0;
    int order = 0;
};

// A panel's place: band, then opening sequence.
using PanelKey = std::pair<int, std::uint64_t>;
using PanelPath = std::vector<PanelKey>;

// Path 0 is the empty path, for entries outside any ordered panel. Entries refer to paths by
// index, which stays valid while the vector grows.
struct WalkState {
    int order = 0;
    std::vector<PanelPath> paths{PanelPath{}};
    std::vector<RawEntry>* out = nullptr;
};

// Visits parents before children. Alpha, clip, group and path are passed by value, so a change
// made here reaches the object's descendants but not its siblings; the order counter and the paths
// are shared by the whole walk.
void Walk(const GameObject* o, const Camera::View& view, float alpha, DrawClip clip, bool ordered, float group,
          int path, bool topLevel, WalkState& state) {
    if (!o->activeInHierarchy()) return;
    if (const UIPanelOrder* panel = o->GetComponent<UIPanelOrder>()) {
        // A copy of the surrounding path with this panel's key added; the outer path is still
        // needed by objects outside this panel.
        PanelPath inner = state.paths[static_cast<std::size_t>(path)];
        inner.emplace_back(panel->band, panel->sequence);
        state.paths.push_back(std::move(inner));
        path = static_cast<int>(state.paths.size()) - 1;
        // Only a panel directly under the root lifts its subtree above the plain children. A panel
        // deeper inside a plain child stays in that child's group.
        if (topLevel) ordered = true;
    }
    // Taken once at the top and handed down, so the whole subtree sorts by the z of its top-level
    // object.
    if (topLevel && !ordered) group = o->transform()->localPosition().z;
    std::vector<RawEntry>& out = *state.out;
    for (const UIWidget* w : o->GetComponents<UIWidget>()) {
        if (!w->enabled()) continue;
        // Multiplies down the tree: a widget at 0.5 under a parent at 0.5 gets 0.25. Models on the
        // object and its children inherit the result.
        alpha *= w->alpha();
        out.push_back(RawEntry{w, nullptr, alpha, clip, ordered, group, path, w->depth(), state.order++});
    }
    if (o->layer() == LayerMask::UI) {
        for (const MeshRenderer* m : o->GetComponents<MeshRenderer>())
            if (m->enabled()) out.push_back(RawEntry{nullptr, m, alpha, clip, ordered, group, path, 0, state.order++});
        for (const TextMesh* t : o->GetComponents<TextMesh>())
            if (t->enabled()) out.push_back(RawEntry{nullptr, t, alpha, clip, ordered, group, path, 0, state.order++});
    }
    // A separate pass after the entries are stored, so a clipping widget cuts its children but not
    // itself or other things on its own object.
    for (const UIWidget* w : o->GetComponents<UIWidget>()) {
        if (w->enabled() && w->ClipsChildren()) {
            Vector3 corners[4];
            w->WorldCorners(corners);
            clip = clip.Intersect(ScreenBounds(view, corners));
        }
    }
    for (const auto& child : o->childObjects()) Walk(child.get(), view, alpha, clip, ordered, group, path, false, state);
}

// The UI camera's view with the root's scale (the camera's own size may lag a frame behind).
Camera::View RootView(const UIRoot& root, const Camera& camera) {
    Camera::View view = camera.MakeView();
    view.scaleX = view.scaleY = root.pixelScale();
    return view;
}

std::vector<RawEntry> Sorted(const UIRoot& root, const Camera::View& view) {
    std::vector<RawEntry> raw;
    WalkState state;
    state.out = &raw;
    for (const auto& child : root.gameObject()->childObjects()) {
        // A child that holds a camera is left out with everything below it.
        if (child->GetComponent<Camera>() != nullptr) continue;
        Walk(child.get(), view, 1.0f, DrawClip{}, false, 0.0f, 0, true, state);
    }
    const std::vector<PanelPath>& paths = state.paths;
    // The keys apply from coarse to fine: plain or ordered, z group, panel path, widget or model,
    // depth, hierarchy order. Draw and Raycast both rely on this order.
    std::stable_sort(raw.begin(), raw.end(), [&paths](const RawEntry& a, const RawEntry& b) {
        if (a.ordered != b.ordered) return !a.ordered;                 // plain children below the panels
        if (!a.ordered && a.group != b.group) return a.group > b.group;   // farther plain children first
        if (a.path != b.path) {
            // By band, then opening sequence, panel by panel from the outermost; a panel's own
            // entries before those of the panels inside it.
            const PanelPath& pa = paths[static_cast<std::size_t>(a.path)];
            const PanelPath& pb = paths[static_cast<std::size_t>(b.path)];
            // For example {(0,1)} comes before {(0,1),(5,2)}, which comes before {(0,3)}: a nested
            // panel's band, however high, cannot lift it over its parent's later sibling. The
            // paths are compared by content because two panels with equal keys have different
            // indices; they then mix by depth.
            if (pa != pb) return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
        }
        const bool am = a.model != nullptr;
        const bool bm = b.model != nullptr;
        if (am != bm) return !am;                            // models over the panel's widgets
        if (a.depth != b.depth) return a.depth < b.depth;
        // With equal depth the later object in the hierarchy is drawn in front.
        return a.order < b.order;
    });
    return raw;
}

}  // namespace

// The virtual height is fixed and the width follows the screen's shape: a height of 720 on a 1920
// x 1080 screen gives 1280. The lower limit of 1 avoids a division by zero when the screen has no
// size.
float UIRoot::virtualWidth() const {
    const float w = static_cast<float>(std::max(1, Graphics::ScreenWidth()));
    const float h = static_cast<float>(std::max(1, Graphics::ScreenHeight()));
    return virtualHeight() * w / h;
}

// Screen pixels per virtual pixel: 1080 over a virtual height of 720 is 1.5.
float UIRoot::pixelScale() const {
    return static_cast<float>(std::max(1, Graphics::ScreenHeight())) / virtualHeight();
}

void UIRoot::Awake() {
    Presentation::Install();
    gameObject()->SetLayer(LayerMask::UI);
    EnsureCamera();
}

// An existing camera below the root is kept with its own settings; only its size and its drawing
// pass are set. A missing one is created to look at the root's plane from the front.
void UIRoot::EnsureCamera() {
    Camera* camera = gameObject()->GetComponentInChildren<Camera>(true);
    if (camera == nullptr) {
        GameObject* child = GameObject::Create("Camera", gameObject());
        child->SetLayer(LayerMask::UI);
        child->transform()->SetLocalPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
        camera = child->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(CAMERA_DISTANCE * 2.0f);
        camera->SetCullingMask(LayerMask::Bit(LayerMask::UI));
        camera->SetDepth(10.0f);
        camera->SetClearFlags(CameraClearFlags::Depth);
    }
    // The orthographic size is half the visible height, so one world unit at the root's scale 1 is
    // one virtual pixel.
    camera->SetOrthographicSize(virtualHeight() * 0.5f);
    // The camera keeps this callback, possibly longer than the root lives; with the root gone it
    // draws nothing.
    Ref<UIRoot> self(this);
    camera->SetCustomPass([self](const Camera& cam, DrawList& out) {
        if (UIRoot* root = self.Get()) root->Draw(cam, out);
    });
    m_Camera = camera;
}

// In root space the order is bottom left, top left, top right, bottom right, then moved to world
// space by the root's transform.
void UIRoot::ScreenWorldCorners(Vector3 corners[4]) const {
    const float hw = virtualWidth() * 0.5f;
    const float hh = virtualHeight() * 0.5f;
    const Transform* t = transform();
    corners[0] = t->TransformPoint({-hw, -hh, 0.0f});
    corners[1] = t->TransformPoint({-hw, hh, 0.0f});
    corners[2] = t->TransformPoint({hw, hh, 0.0f});
    corners[3] = t->TransformPoint({hw, -hh, 0.0f});
}

// Screen points start at the top left with y down; UI points start at the centre with y up. On
// 1920 x 1080 at scale 1.5 the point (960, 0) becomes (0, 360).
Vector2 UIRoot::ScreenToUI(Vector2 screen) const {
    const float s = pixelScale();
    const float w = static_cast<float>(std::max(1, Graphics::ScreenWidth()));
    const float h = static_cast<float>(std::max(1, Graphics::ScreenHeight()));
    return {(screen.x - w * 0.5f) / s, (h * 0.5f - screen.y) / s};
}

Vector2 UIRoot::UIToScreen(Vector3 world) const {
    if (Camera* camera = m_Camera.Get()) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Without a camera the root's plane is taken to fill the screen, which is the reverse of
    // ScreenToUI.
    const Vector3 local = transform()->InverseTransformPoint(world);
    const float s = pixelScale();
    return {static_cast<float>(Graphics::ScreenWidth()) * 0.5f + local.x * s,
            static_cast<float>(Graphics::ScreenHeight()) * 0.5f - local.y * s};
}

// Returned back to front, widgets only; UI models are left out and so never take touches. Empty
// while there is no camera.
std::vector<UIRoot::Entry> UIRoot::CollectWidgets() const {
    std::vector<Entry> entries;
    const Camera* camera = m_Camera.Get();
    if (camera == nullptr) return entries;
    const Camera::View view = RootView(*this, *camera);
    for (const RawEntry& r : Sorted(*this, view))
        if (r.widget != nullptr) entries.push_back(Entry{r.widget, r.alpha, r.clip});
    return entries;
}

// On false screenPoint is left as it was. The centre comes from the rectangle and not the object's
// position, as the pivot may lie on an edge.
bool UIRoot::ScreenCenter(const GameObject* object, Vector2& screenPoint) {
    if (object == nullptr) return false;
    const UIWidget* widget = object->GetComponent<UIWidget>();
    const UIRoot* root = object->GetComponentInParent<UIRoot>();
    if (widget == nullptr || root == nullptr) return false;
    const UIRect r = widget->localRect();
    screenPoint = root->UIToScreen(object->transform()->TransformPoint({(r.left + r.right) * 0.5f, (r.bottom + r.top) * 0.5f, 0.0f}));
    return true;
}

namespace {
const char* WidgetKind(const UIWidget& w) {
    if (dynamic_cast<const UILabel*>(&w) != nullptr) return "label";
    if (dynamic_cast<const UISprite*>(&w) != nullptr) return "sprite";
    if (dynamic_cast<const UITexture*>(&w) != nullptr) return "texture";
    if (dynamic_cast<const UIScrollView*>(&w) != nullptr) return "scrollview";
    return "widget";
}

// Writes one line per object, indented by two spaces a level. The inactive mark reflects the
// object's own flag, not that of a parent.
void DumpObject(const GameObject* o, int level, std::string& out) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    out += o->name();
    if (!o->activeSelf()) out += " (inactive)";
    for (const UIWidget* w : o->GetComponents<UIWidget>()) {
        Vector2 centre;
        UIRoot::ScreenCenter(o, centre);
        out += " [";
        out += WidgetKind(*w);
        out += " depth=" + std::to_string(w->depth()) + " size=" + std::to_string(w->width()) + "x" +
               std::to_string(w->height()) + " at=" + std::to_string(static_cast<int>(centre.x)) + "," +
               std::to_string(static_cast<int>(centre.y));
        if (const auto* label = dynamic_cast<const UILabel*>(w)) out += " text=\"" + label->text() + "\"";
        if (const auto* sprite = dynamic_cast<const UISprite*>(w); sprite != nullptr && !sprite->spriteName().empty())
            out += " sprite=" + sprite->spriteName();
        if (w->collider()) out += " touch";
        out += "]";
    }
    out += "\n";
    for (const auto& child : o->childObjects()) DumpObject(child.get(), level + 1, out);
}
}  // namespace

std::string UIRoot::DumpTree() const {
    std::string out;
    DumpObject(gameObject(), 0, out);
    return out;
}

GameObject* UIRoot::Raycast(Vector2 screenPoint) const {
    const Camera* camera = m_Camera.Get();
    if (camera == nullptr || !isActiveAndEnabled()) return nullptr;
    const std::vector<Entry> entries = CollectWidgets();
    const Camera::View view = RootView(*this, *camera);
    Affine cameraToWorld;
    view.worldToCamera.Inverse(cameraToWorld);
    // Reverses the projection: pixels from the screen centre, y turned up, divided by the scale,
    // placed at the camera's distance. For a camera made by EnsureCamera that is a point on the
    // root's z = 0 plane.
    const Vector3 world = cameraToWorld.Point({(screenPoint.x - view.width * 0.5f) / view.scaleX,
                                               (view.height * 0.5f - screenPoint.y) / view.scaleY, CAMERA_DISTANCE});
    // From front to back, so the first match is the topmost. Alpha is not tested: a fully
    // transparent widget with a collider still takes touches.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const UIWidget* w = it->widget;
        if (!w->collider()) continue;
        if (!it->clip.Contains(screenPoint.x, screenPoint.y)) continue;
        // Testing in the widget's own space takes its position, rotation and scale into account;
        // the z that comes out is ignored.
        const Vector3 local = w->transform()->InverseTransformPoint(world);
        if (w->localRect().Contains({local.x, local.y})) return w->gameObject();
    }
    return nullptr;
}

void UIRoot::Draw(const Camera& camera, DrawList& out) const {
    const Camera::View view = RootView(*this, camera);
    UIDrawContext context(view, out, pixelScale());
    // Models between widgets draw as a scene pass of their own, depth tested among themselves
    // and over the widgets before them; a change of clip starts another pass.
    DrawClip passClip;
    for (const RawEntry& r : Sorted(*this, view)) {
        if (r.widget != nullptr) {
            // A fully faded widget is skipped before Begin, so it costs no layout or drawing.
            if (r.alpha <= 0.0f) continue;
            context.Begin(*r.widget, r.clip);
            r.widget->Fill(context, r.alpha);
            continue;
        }
        if (!out.InScene() || !(passClip == r.clip)) {
            passClip = r.clip;
            SceneRenderer::BeginPass(view, out, passClip);
        }
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r.model)) SceneRenderer::AddMesh(view, *mesh, out);
        if (const auto* text = dynamic_cast<const TextMesh*>(r.model)) SceneRenderer::AddText(view, *text, out);
    }
}

void UIRoot::Read(const boost::json::object& in) { SetManualHeight(JsonFields::GetInt(in, "manualHeight", m_ManualHeight)); }

void UIRoot::Write(boost::json::object& out) const { out["manualHeight"] = m_ManualHeight; }

std::vector<UIRoot*> UIRoot::All() { return SceneManager::FindObjectsOfType<UIRoot>(); }

UIRoot* UIRoot::Find() { return SceneManager::FindObjectOfType<UIRoot>(); }

namespace {
// The topmost hit over every root (the root whose camera draws last wins).
GameObject* RaycastAll(Vector2 screenPoint) {
    std::vector<UIRoot*> roots = UIRoot::All();
    // A camera with a higher depth draws later and is asked first. A root without a camera counts
    // as depth 0, and equal depths keep the order of All().
    std::stable_sort(roots.begin(), roots.end(), [](UIRoot* a, UIRoot* b) {
        const float da = a->uiCamera() != nullptr ? a->uiCamera()->depth() : 0.0f;
        const float db = b->uiCamera() != nullptr ? b->uiCamera()->depth() : 0.0f;
        return da > db;
    });
    for (UIRoot* root : roots)
        if (GameObject* hit = root->Raycast(screenPoint)) return hit;
    return nullptr;
}
}  // namespace

bool UIRoot::IsPointerOverUI(Vector2 screenPoint) { return RaycastAll(screenPoint) != nullptr; }

GameObject* UIRoot::hoveredObject() { return State().hovered.Get(); }

GameObject* UIRoot::selectedObject() { return State().selected.Get(); }

void UIRoot::SetSelected(GameObject* object) {
    TouchState& s = State();
    GameObject* old = s.selected.Get();
    if (old == object) return;
    // Stored before the events go out, because handlers ask for the new selection: UIPopupList
    // checks whether it lies in its list, UIInput whether it is still selected.
    s.selected = object;
    if (old != nullptr) Send(old, [](UIEventReceiver& r) { r.OnUISelect(false); });
    if (object != nullptr) Send(object, [](UIEventReceiver& r) { r.OnUISelect(true); });
}

// Handles the touches in order, keeping a Press per finger. Events go to the object hit at touch
// down, wherever the finger moves afterwards.
void UIRoot::ProcessInput() {
    TouchState& s = State();
    const UIRoot* anyRoot = Find();
    const float scale = anyRoot != nullptr ? anyRoot->pixelScale() : 1.0f;
    s.hovered = RaycastAll(Input::mousePosition());
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
        case TouchPhase::Began: {
            GameObject* target = RaycastAll(touch.position);
            Press press;
            press.target = target;
            press.start = touch.position;
            s.presses[touch.fingerId] = press;
            // Selection changes before the press event. A touch that hits nothing passes null and
            // so clears the selection.
            SetSelected(target);
            if (target != nullptr) Send(target, [](UIEventReceiver& r) { r.OnUIPress(true); });
            break;
        }
        case TouchPhase::Moved: {
            auto it = s.presses.find(touch.fingerId);
            if (it == s.presses.end() || it->second.target.Get() == nullptr) break;
            Press& press = it->second;
            // Measured in screen pixels from the start point. Once passed, the press stays a drag
            // until release, even if the finger comes back or nothing takes the drag.
            if (!press.dragging && Vector2::Distance(touch.position, press.start) > DRAG_THRESHOLD) {
                press.dragging = true;
                press.dragTarget = DragTarget(press.target.Get());
            }
            if (press.dragging) {
                // Receivers get virtual pixels with y up: at scale 1.5 a move of 15 right and 30
                // down arrives as (10, -20).
                const Vector2 delta{touch.deltaPosition.x / scale, -touch.deltaPosition.y / scale};
                if (GameObject* d = press.dragTarget.Get())
                    for (UIEventReceiver* r : Receivers(d))
                        if (r->WantsDrag()) r->OnUIDrag(delta);
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            auto it = s.presses.find(touch.fingerId);
            if (it == s.presses.end()) break;
            // Copied and removed from the map first, so the finger no longer counts as pressed
            // while the handlers run.
            const Press press = it->second;
            s.presses.erase(it);
            GameObject* target = press.target.Get();
            if (target == nullptr) break;
            // Every release is reported, also after a drag or a cancelled touch, so that a pressed
            // look can be undone. It comes before the drag end or the click.
            Send(target, [](UIEventReceiver& r) { r.OnUIPress(false); });
            if (press.dragging) {
                if (GameObject* d = press.dragTarget.Get())
                    for (UIEventReceiver* r : Receivers(d))
                        if (r->WantsDrag()) r->OnUIDragEnd();
                // A drag never ends in a click, even when it is released over its target.
                break;
            }
            // The target is looked up again because its release handler may have destroyed it. A
            // cancelled touch gets no click.
            if (touch.phase == TouchPhase::Ended && press.target.Get() != nullptr) {
                GameObject* under = RaycastAll(touch.position);
                // The ray is cast anew at the release point; ending on a descendant of the pressed
                // object still counts as a click on that object.
                const bool onTarget = under != nullptr && under->transform()->IsChildOf(target->transform());
                if (onTarget && press.target.Get() != nullptr) Send(target, [](UIEventReceiver& r) { r.OnUIClick(); });
            }
            break;
        }
        case TouchPhase::Stationary:
            break;
        }
    }
}

void UIRoot::UpdateLayout() {
    for (UIRoot* root : All()) {
        // Follows changes of the virtual height made since the camera was set up.
        if (Camera* camera = root->uiCamera()) camera->SetOrthographicSize(root->virtualHeight() * 0.5f);
        root->gameObject()->VisitHierarchy(
            [](GameObject* o) {
                // On each object grids go first, then label refits, then anchors, so a label's
                // rectangle is fitted before its own anchors are laid out.
                for (UIGrid* g : o->GetComponents<UIGrid>())
                    if (g->enabled()) g->RepositionIfPending();
                for (UILabel* l : o->GetComponents<UILabel>())
                    if (l->enabled()) l->RefitForDevice();
                for (UIWidget* w : o->GetComponents<UIWidget>())
                    if (w->enabled()) w->LayoutAnchors();
            },
            false);
    }
}

// Forgets presses, hover and selection without sending release or deselect events to the objects
// involved.
void UIRoot::ResetState() {
    TouchState& s = State();
    s.presses.clear();
    s.hovered.Reset();
    s.selected.Reset();
}

}  // namespace Engine
