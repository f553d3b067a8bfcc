/*
 * Turns a queue of injected input events into a per-frame snapshot of touches, typed text, pressed
 * keys and the pointer. The Inject calls only append to the queue; BeginFrame ages the previous
 * snapshot, applies what it can and puts held-back events back for the next frame. The getters
 * then read that snapshot, so their answers stay the same between two BeginFrame calls unless
 * Reset runs. All of it shares one state object with no lock, so callers must use one thread or
 * synchronise themselves.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {

// One queued injection. Text uses only text and Key uses only key; the other kinds use finger, and
// all of those but Cancel carry a real position.
struct Event {
    enum class Kind { Press, Move, Release, Cancel, Text, Key } kind = Kind::Press;
    int finger = 0;
    Vector2 position;
    std::string text;
    KeyCode key = KeyCode::None;
};

struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::string text;
    std::vector<KeyCode> keys;
    Vector2 pointer;
};

State& S() {
    static State state;
    return state;
}

// The pointer goes into the touches vector, so adding or erasing a touch can invalidate it. Null
// means the finger is not in this frame's list.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<std::size_t>(index)];
}

// A reference to the live list: the next BeginFrame changes it, so copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::touches() { return S().touches; }

Vector2 Input::mousePosition() { return S().pointer; }

bool Input::GetMouseButton() {
    const Touch* t = FindTouch(0);
    return t != nullptr && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown() {
    const Touch* t = FindTouch(0);
    return t != nullptr && t->phase == TouchPhase::Began;
}

// A cancelled touch is not reported as a button release, so code that acts on release does not
// fire when the gesture is taken away.
bool Input::GetMouseButtonUp() {
    const Touch* t = FindTouch(0);
    return t != nullptr && t->phase == TouchPhase::Ended;
}

const std::string& Input::inputString() { return S().text; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = S().keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

const std::vector<KeyCode>& Input::keysDown() { return S().keys; }

void Input::InjectPress(Vector2 position, int fingerId) {
    S().queue.push_back(Event{Event::Kind::Press, fingerId, position, {}, KeyCode::None});
}
void Input::InjectMove(Vector2 position, int fingerId) {
    S().queue.push_back(Event{Event::Kind::Move, fingerId, position, {}, KeyCode::None});
}
void Input::InjectRelease(Vector2 position, int fingerId) {
    S().queue.push_back(Event{Event::Kind::Release, fingerId, position, {}, KeyCode::None});
}
void Input::InjectCancel(int fingerId) {
    S().queue.push_back(Event{Event::Kind::Cancel, fingerId, {}, {}, KeyCode::None});
}
void Input::InjectTap(Vector2 position, int fingerId) {
    InjectPress(position, fingerId);
    InjectRelease(position, fingerId);
}
void Input::InjectText(const std::string& utf8) {
    // Empty text is dropped here and so does not count in PendingEvents.
    if (!utf8.empty()) S().queue.push_back(Event{Event::Kind::Text, 0, {}, utf8, KeyCode::None});
}
void Input::InjectKey(KeyCode key) { S().queue.push_back(Event{Event::Kind::Key, 0, {}, {}, key}); }

std::size_t Input::PendingEvents() { return S().queue.size(); }

// Press at x = 10, move to 30 and release at 30, injected together, take two frames: the first
// shows Began at 10, the second shows Ended at 30 with a delta of 20. The finger leaves the list
// at the start of the third.
void Input::BeginFrame() {
    State& s = S();
    // Last frame's ended touches go; the rest are stationary until an event says otherwise.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // This must follow the erase above, or an ended touch would come back as Stationary.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.text.clear();
    s.keys.clear();

    std::vector<int> changed;   // fingers that began or ended this frame
    auto isChanged = [&](int finger) { return std::find(changed.begin(), changed.end(), finger) != changed.end(); };
    std::deque<Event> later;
    while (!s.queue.empty()) {
        Event e = std::move(s.queue.front());
        s.queue.pop_front();
        // Text and keys are never held back, so they can overtake waiting touch events: a key
        // injected after a tap is seen in the same frame as the tap's press.
        if (e.kind == Event::Kind::Text) {
            s.text += e.text;
            continue;
        }
        if (e.kind == Event::Kind::Key) {
            s.keys.push_back(e.key);
            continue;
        }
        // Keep one finger's events in order: once it is held back, the rest of it waits too.
        const bool fingerWaits = std::any_of(later.begin(), later.end(), [&](const Event& l) {
            return l.kind != Event::Kind::Text && l.kind != Event::Kind::Key && l.finger == e.finger;
        });
        if (fingerWaits || isChanged(e.finger)) {
            later.push_back(std::move(e));
            continue;
        }
        Touch* t = FindTouch(e.finger);
        switch (e.kind) {
        case Event::Kind::Press:
            if (t == nullptr) {
                s.touches.push_back(Touch{e.finger, e.position, {}, TouchPhase::Began});
            } else {   // a press while down: treat as a move
                // Deltas add up over the frame while position takes the latest value: from x = 10,
                // moves to 15 and then 30 give 5 + 15 = 20.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
            }
            // A press on a finger already down counts as a change too, so that finger's later
            // events wait for the next frame.
            changed.push_back(e.finger);
            break;
        case Event::Kind::Move:
            if (t != nullptr) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case Event::Kind::Release:
            if (t != nullptr) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
                changed.push_back(e.finger);
            }
            break;
        case Event::Kind::Cancel:
            if (t != nullptr) {
                t->phase = TouchPhase::Canceled;
                changed.push_back(e.finger);
            }
            break;
        default:
            break;
        }
        // The pointer follows finger 0 even with no touch down, which lets a plain mouse move
        // update it. Cancel is left out because its position is just the default (0, 0) and would
        // throw the pointer into the corner.
        if (e.finger == 0 && e.kind != Event::Kind::Cancel) s.pointer = e.position;
    }
    // Held events keep their order and come before anything injected after this call.
    s.queue = std::move(later);
}

// Touches vanish without passing through Ended or Canceled, so readers waiting for those phases
// will not see them.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.touches.clear();
    s.text.clear();
    s.keys.clear();
    s.pointer = {};
}

}  // namespace Engine
