// A small HTTP server for the update check's tests and benchmarks: it listens on 127.0.0.1 at a
// port the system picks and runs in the event loop of the thread that made it, so nothing reaches
// any other machine. Each path answers with a status, a body, a redirection or a generated body
// of any length sent as the client takes it; every other path is "404 Not Found".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class CLocalHttpServer {
 public:
  struct TResponse {
    int status = 200;
    QByteArray body;
    QByteArray location;         // a redirection's target
    qint64 generatedBytes = -1;  // instead of body: this many bytes, written while sent
  };

  CLocalHttpServer();

  // "127.0.0.1:<port>".
  QString hostAndPort() const;
  quint16 port() const { return server.serverPort(); }
  void serve(const QString& path, const TResponse& response) { routes.insert(path, response); }
  void serve(const QString& path, const QByteArray& body) { routes.insert(path, TResponse{200, body, {}, -1}); }
  // The paths asked for so far, in order.
  const QStringList& requests() const { return asked; }

 private:
  void answer(class QTcpSocket* socket, const QString& path);

  QTcpServer server;
  QHash<QString, TResponse> routes;
  QStringList asked;
};
