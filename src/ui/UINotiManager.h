#pragma once
// The UI notification bus: game logic and managers raise small records (Velmor::UIEvent), panels
// listen for the record types they care about. Listeners are found by the record's exact run-time
// type, called in registration order.
//
//   m_Subscriptions += UINotiManager::Instance()->Subscribe(this, &Panel_Ready::UIReadyState);
//   UINotiManager::Instance()->Raise(UIEvent::ReadyState());
//   (the listener goes when m_Subscriptions does; RemoveListener(this, &Panel_Ready::UIReadyState)
//   takes it out earlier)
//
// A listener is identified by its receiver and its operation: adding the same pair twice
// registers it once, and a freshly written pair removes the registered one. A receiver that is a
// scene object (a component) is held weakly: once destroyed it is skipped and dropped, never called;
// `Subscribe` answers a Subscription that unregisters when it goes (see core/ListenerBus).
//
// A raise calls the listener list as it stood when the raise began; additions and removals made
// by a listener take effect from the next raise. A listener that throws ends the raise and the
// exception reaches the raiser. Main thread only.
#include "core/ListenerBus.h"
#include "core/MonoSingleton.h"
#include "ui/UINotification.h"

namespace Velmor {

class UINotiManager : public MonoSingleton<UINotiManager>,
                      public ListenerBus<UINotification, RemovedInRaise::StillCalled> {};

}  // namespace Velmor
