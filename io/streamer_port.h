// The sensor box's transport: no endpoint and no link packets. Every input report goes to the
// streamer's sink (installed by the Data Streamer while it exists), and the streamer writes raw
// frames with IOSendStreamer. There is at most one port; StreamerPort points to it while it is
// open.
#pragma once

#include <atomic>

#include "io/io_manager.h"

class CusbHid;
class CThread;

// Where the port's reports go: frame(report, length, context) on the link's thread. The port
// holds the sink's lock while it calls, so a sink that is replaced or removed is called no more
// once SetStreamerSink returned.
struct TStreamerSink {
  void (*frame)(const unsigned char* report, long length, void* context);
  void* context;
};
void SetStreamerSink(const TStreamerSink* sink);

class CStreamerPort : public CIOObject {
 public:
  explicit CStreamerPort(CusbHid* link);
  ~CStreamerPort() override;

  void Close() override;
  bool Closing() const override { return closing.load(); }
  long Kind() const override { return kStreamerLinkKind; }
  uint32_t TimeOut() const override { return 10000; }
  void EndPointGone(CIOEndPoint*) override {}
  bool UsesShortRequests() const { return false; }

  // The link's input callback: a null report closes the port; any other goes to the sink.
  static long StreamerReadCallBack(unsigned char* report, long length, void* port);

  // The open port, or null.
  static std::atomic<CStreamerPort*> StreamerPort;

  CThread* thread = nullptr;
  CusbHid* link;
  std::atomic<bool> closing{false};
  uint32_t id;
};

// The transport table's create function for the sensor box: the port over the opened link.
CIOObject* CStreamerPort_UsbCreate(void* link);

// Writes data as consecutive output reports of the link's report size, the last filled up with
// zeros, under the IO lock; stops when the port closes (a failed write closes it). Returns the
// bytes of data written: 0 without a port.
long IOSendStreamer(const void* data, long length);
// Whether a port is open and not closing.
bool IOIsStreamerConnected();
