#pragma once
// The two saved options. Setting Sound also mutes or unmutes the sound manager at once.
namespace Velmor {

class GameConfig {
public:
    bool sound = true;
    bool pushNoti = true;

    bool Sound() const { return sound; }
    void Sound(bool on);
    bool PushNoti() const { return pushNoti; }
    void PushNoti(bool on) { pushNoti = on; }
};

}  // namespace Velmor
