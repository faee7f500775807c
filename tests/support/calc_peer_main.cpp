// A second calculator for the two-program link tests, in a process of its own: the whole firmware
// on the headless harness, its network link announced on the loopback address. Its user says OK
// to every request to link and every file offered. It reports on its standard output, one line
// each: "linked" once a peer is linked, and "stored <size> <hash>" once the awaited backup is among
// its backups (the hash is the 64-bit FNV-1a of its bytes, in hex), followed by "listed" when the
// backups list names it.
//
// Usage: calc_peer <name> <peer id> <seconds> <awaited file name>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "link/link_consent.h"
#include "io/io_manager.h"
#include "io/tcp_link.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "link/link_state.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

// Last: the toolkit's keywords would rename the firmware's members.
#include <QDir>

namespace {

// Set by SIGTERM, with which the test ends this program: the loop ends and the folder goes.
volatile std::sig_atomic_t stopped = 0;
void Stop(int) { stopped = 1; }

void Report(const std::string &line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Fnv1a(const std::vector<char> &bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The questions this user answers with OK.
bool Asks(const std::wstring &text) {
  return text.find(L"Connect to") != std::wstring::npos || text.find(L"Receive ") != std::wstring::npos;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <name> <peer id> <seconds> <awaited file name>\n", argv[0]);
    return 2;
  }
  std::signal(SIGTERM, Stop);
  const char *fonts[] = {buildpaths::kFontsBuildDir};
  if (!FontSetSearchPaths(fonts, 1)) return 1;
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  {
    CCalcFolder folder;
    CCalcHarness firmware;
    CIOObjectTCPServer link;
    const std::string name = argv[1];
    link.SetIdentity(std::wstring(name.begin(), name.end()).c_str(), std::strtoull(argv[2], nullptr, 10));
    link.SetInterface("127.0.0.1");
    link.SetPeerListener(LinkPeerListener());
    link.active = 1;
    IOManager().AddListener(Link);
    IOManager().AddObject(&link);
    // A backup sent joins the backups (the calculator's folder keeps no copy).
    const std::string awaited = ShellWorkFolder().backupsFolder.toStdString() + "/" + argv[4];
    const uint32_t end = KeldaGetNow() + uint32_t(std::atoi(argv[3])) * 1000;
    bool linked = false, stored = false;
    while (stopped == 0 && !KeldaDeadlineReached(end, KeldaGetNow())) {
      IOManager().UpKeep();
      firmware.WaitIdle();
      if (Asks(firmware.KeyTargetText())) {
        firmware.PostKey(K_Enter);
        firmware.WaitIdle();
      }
      if (!linked && link.HasPeer()) {
        linked = true;
        Report("linked");
      }
      // The received file takes its name only once it is complete.
      if (!stored) {
        std::ifstream in(awaited, std::ios::binary);
        if (in) {
          const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
          stored = true;
          bool inList = false;
          firmware.RunOnCalc([&](CCalc &) {
            const zqObj listed(ListBackups(false));
            inList = listed->Kind() == ZQObjList && listed->List()->Length() == 1;
          });
          Report("stored " + std::to_string(bytes.size()) + " " + Fnv1a(bytes) + (inList ? " listed" : ""));
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    IOManager().MoveToSuspendedIfNeeded2(&link);
    link.CloseConnections();
    IOManager().RemoveListener(Link);
  }
  IOManager().close();
  return 0;
}
