/*
 * Connects the menus to the calculator through callbacks in one shared record, which can be
 * emptied again.
 */
#include "calc/menu_wiring.h"

#include "calc/core/calc.h"
#include "link/link.h"
#include "calc/core/views.h"
#include "kit/menus/menu_host.h"

// The argument goes unused: the lambdas look up the global Calc at each call, and without one they
// return false or null or do nothing.
void InstallMenuHost(CCalc &) {
  MenuHost.casMode = [] {
    return Calc != nullptr && Calc->more.HomeScreenCas != 0 && Calc->currentView == &SystemViews.rows[ViewHome];
  };
  MenuHost.chooseMemory = [] { return Calc != nullptr ? Calc->more.savedChooseInfo : nullptr; };
  MenuHost.deleteHomeVar = [](long n) {
    if (Calc != nullptr) Calc->DeleteVar(n);
  };
  MenuHost.setView = [](const TView *view) {
    if (Calc != nullptr) Calc->SetView(view, false);
  };
  MenuHost.chatExists = ChatIsThere;
  MenuHost.openChat = UpdateChat;
  MenuHost.heldPollTitle = HeldPollTitle;
  MenuHost.inPollView = PollViewOpen;
  MenuHost.startPoll = PollViewStart;
}

void ClearMenuHost() { MenuHost = {}; }
