/*
 * Carries raw reports between a sensor box link and an installed sink. Reports come in through
 * StreamerReadCallBack and reach the sink under its lock; data goes out through IOSendStreamer
 * under the IO lock. The constructor publishes the port in StreamerPort, and Close, reached from a
 * null report, a failed write or the destructor, takes it out again.
 */
#include "io/streamer_port.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "io/usb_hid.h"
#include "runtime/thread.h"

std::atomic<CStreamerPort*> CStreamerPort::StreamerPort{nullptr};

namespace {

std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}
TStreamerSink& Sink() {
  static TStreamerSink sink{nullptr, nullptr};
  return sink;
}
std::atomic<uint32_t> NextObjectId{1};

}  // namespace

void SetStreamerSink(const TStreamerSink* sink) {
  std::lock_guard<std::mutex> held(SinkLock());
  Sink() = sink != nullptr ? *sink : TStreamerSink{nullptr, nullptr};
}

CStreamerPort::CStreamerPort(CusbHid* link) : link(link), id(NextObjectId++) {
  StreamerPort = this;
  link->SetInputCallback(StreamerReadCallBack, this);
}

CStreamerPort::~CStreamerPort() {
  // Closing first takes the port out of StreamerPort before its link is deleted, so later sends do
  // not find it.
  Close();
  CThread::Delete(&thread);
  delete link;
}

void CStreamerPort::Close() {
  closing = true;
  CStreamerPort* self = this;
  // Cleared only while it still points here, so an old port closing late does not unhook a newer
  // one.
  StreamerPort.compare_exchange_strong(self, nullptr);
}

long CStreamerPort::StreamerReadCallBack(unsigned char* report, long length, void* context) {
  auto* port = static_cast<CStreamerPort*>(context);
  if (report == nullptr) {
    port->Close();
    return 0;
  }
  std::lock_guard<std::mutex> held(SinkLock());
  if (Sink().frame != nullptr && length > 0) Sink().frame(report, length, Sink().context);
  return 0;
}

CIOObject* CStreamerPort_UsbCreate(void* link) {
  return link != nullptr ? new CStreamerPort(static_cast<CusbHid*>(link)) : nullptr;
}

long IOSendStreamer(const void* data, long length) {
  std::lock_guard<CCriticalSection> io(IOManager().Lock());
  CStreamerPort* port = CStreamerPort::StreamerPort.load();
  if (port == nullptr || data == nullptr || length <= 0) return 0;
  const long size = std::max<long>(long(port->link->outputReportSize), 1);
  std::vector<unsigned char> report(size_t(size), 0);
  long written = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (written < length && !port->closing.load()) {
    const long part = std::min(size, length - written);
    // Wipes the previous part's bytes: 100 bytes at a report size of 64 go as 64, then 36 and 28
    // zeros.
    std::fill(report.begin(), report.end(), 0);
    std::memcpy(report.data(), bytes + written, size_t(part));
    if (!port->link->write(report.data(), size)) {
      port->Close();
      break;
    }
    written += part;
  }
  return written;
}

bool IOIsStreamerConnected() {
  CStreamerPort* port = CStreamerPort::StreamerPort.load();
  return port != nullptr && !port->closing.load();
}
