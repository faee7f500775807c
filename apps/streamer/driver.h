// The sensor box's driver: the box's framed protocol (hello, status, setup, start, stop and the
// value frames), probe identification from the status, the probe bookkeeping per port, one running
// average per port, the resend rule, and the per-port block bookkeeping the store and the scope use.
//
// Every operation runs on the calculator thread: frames reach SampleData from the streamer's loop,
// which takes them out of the frame queue with their receive times.
#pragma once

#include <cstdint>

#include "apps/streamer/probes.h"

namespace streamer {

class CStreamer;
struct CPort;

inline constexpr long kPorts = 4;

// A running average of readings in 16.16 fixed point; divisor 0 keeps the last reading.
struct RunningWordAverage {
  uint32_t divisor = 0;
  uint32_t accumulator = 0;
  uint32_t current = 0;
};
void InitRunningWordAverage(RunningWordAverage& a, uint32_t divisor, uint32_t value);
void InitRunningWordReset(RunningWordAverage& a, uint32_t value);
void Add(RunningWordAverage& a, uint32_t reading);
uint32_t GetCurrentAverage(RunningWordAverage& a);

// Link states.
enum TLinkState : uint8_t {
  LinkLost = 0,
  LinkReset = 1,
  HelloAnswered = 3,
  SetupPending = 4,
  StartPending = 5,
  Streaming = 6,
  Stopped = 7,
};

// Command and answer codes of the box.
inline constexpr uint8_t kCmdStart = 1, kCmdStop = 2, kCmdStatus = 4, kCmdHello = 8, kCmdFirst = 17, kCmdSetup = 250;
inline constexpr uint8_t kAnswerStarted = 1, kAnswerStatus = 4, kAnswerStatus2 = 5, kAnswerHello = 8, kAnswerValues = 9,
                         kAnswerKeepAlive = 18, kAnswerSetup = 250;

inline constexpr long kStatusCopyBytes = 53;
inline constexpr long kSetupBytes = 34;
inline constexpr long kRepeatBytes = 32;
inline constexpr uint32_t kResendMs = 2000;
inline constexpr uint32_t kIdleMs = 3000;
inline constexpr uint8_t kMaxTries = 6;

class Talvo {
 public:
  explicit Talvo(CStreamer& streamer);
  ~Talvo();
  Talvo(const Talvo&) = delete;
  Talvo& operator=(const Talvo&) = delete;

  // Frames and commands.
  void SampleData(const unsigned char* bytes, long length, uint32_t receivedAt);
  void HandleCommand(const unsigned char* frame, long length);
  // Returns the change code: 0 none, 1 a probe went away, 2 one appeared, 3 one changed.
  int StatusHandler(const unsigned char* frame, long length);
  void HandleValue(const unsigned char* frame, long length);
  void RawSendCommand(uint8_t code);
  void SendCommand(uint8_t code);
  void QueueCommand(uint8_t code);
  void ResendCommand();
  void SendSetupCommand();
  void SendHelloCommand();
  static void SetPacketCommand(unsigned char* frame, uint8_t code, long length);
  bool SendPacket(const unsigned char* frame);
  bool SendPacketRepeat(unsigned char* frame, uint8_t code);
  bool OpenCommunicationCheck() const;

  // Streaming control.
  void InitStream();
  void StartStreaming(bool force);
  void OnStartStreaming();
  void StopStreaming(bool sendStop);
  // The resend rule of each loop pass.
  void ResendCheck(uint32_t now);

  // Probe bookkeeping.
  bool CommitProbeChange();
  bool UserProbeChange();
  void ResetProbeInitData();
  bool UpdateProbeConnected();
  bool HasProbeConnected() const;
  long SafePortCount() const;
  long ActivePortCount() const;
  bool IsPortActive(long port) const;
  bool GetIthUsedPort(long i, long& port) const;
  bool HasPortChange() const;
  static uint8_t AutoIdToIndex(uint32_t autoId);
  // The row of the identification table of an auto-id (0 for auto-id 0, 61 past the last).
  static long AutoIdRow(uint32_t autoId);

  // Blocks.
  CPort* GetBlockForPort(long port) const;
  bool IsValidPort(long port) const;
  long ActivePortMapCount() const;
  uint8_t GetBlockIndexForPort(long port) const;
  uint8_t GetBlockID() const;
  void SetActivePort(long port);
  void SetSafeActivePort(long port);
  static void SetDefaultYRange(CPort& block);
  static void SetBlockScaleDirection(CPort& block);
  void StackPort(long port);
  void StackStreams();
  void UpdateRunningAverages();

  CPort** ports = nullptr;
  uint8_t detectedProbe[kPorts];
  uint8_t currentProbe[kPorts];
  uint8_t portEnabled[kPorts];
  RunningWordAverage average[kPorts];
  uint32_t committedProbe[kPorts];
  uint32_t selectedProbe[kPorts];
  unsigned char receive[66] = {};
  unsigned char transmit[kSetupBytes] = {};
  unsigned char statusCopy[kStatusCopyBytes] = {};
  long receivedLength = 0;
  uint8_t lastProbePort = 0;
  uint8_t pendingCommand = 0;
  uint8_t linkState = LinkReset;
  uint8_t retryCount = 0;
  uint8_t triggerFound = 0;
  uint8_t triggerArmed = 0;
  uint32_t lastReceiveTime = 0;
  uint32_t commandSentTime = 0;
  uint32_t lastAnswerTime = 0;
  // Samples per value frame, from the last setup sent (0: none yet).
  long samplesPerFrame = 0;

 private:
  void StopRun();
  void Started();
  uint32_t Now() const;
  CStreamer& s;
};

}  // namespace streamer
