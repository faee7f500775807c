/*
 * Answers HTTP requests from a table of prepared responses, driven by Qt signals. Each accepted
 * socket gathers its request until the head is complete, then the path is recorded and looked up.
 * A stored body is written in one go, while a generated one is fed in pieces as the socket drains.
 * Either way the server closes the connection, matching the header it sends.
 */
#include "tests/support/local_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

namespace {

// A generated body goes out in pieces of this size while less than kBacklog waits to be sent.
constexpr qint64 kPiece = 64 * 1024;
constexpr qint64 kBacklog = 256 * 1024;

}  // namespace

CLocalHttpServer::CLocalHttpServer() {
  server.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      // One request per connection: its head, read until the blank line.
      auto request = std::make_shared<QByteArray>();
      auto answered = std::make_shared<bool>(false);
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request, answered] {
        request->append(socket->readAll());
        // The head may arrive over several reads, so nothing happens until its blank line is in;
        // the flag keeps later bytes from triggering a second answer.
        if (*answered || !request->contains("\r\n\r\n")) return;
        *answered = true;
        // "GET /a HTTP/1.1" splits into three parts and yields "/a"; a line without a space yields
        // an empty path.
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        answer(socket, line.size() >= 2 ? QString::fromLatin1(line[1]) : QString());
      });
    }
  });
}

QString CLocalHttpServer::hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

void CLocalHttpServer::answer(QTcpSocket* socket, const QString& path) {
  asked.append(path);
  const auto found = routes.constFind(path);
  const TResponse response = found != routes.constEnd() ? *found : TResponse{404, "not here", {}, -1};
  const qint64 length = response.generatedBytes >= 0 ? response.generatedBytes : response.body.size();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                    " Status\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n";
  if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
  socket->write(head + "\r\n");
  if (response.generatedBytes < 0) {
    socket->write(response.body);
    socket->disconnectFromHost();
    return;
  }
  auto left = std::make_shared<qint64>(response.generatedBytes);
  // With 300 KiB to send, the first call queues four pieces, reaching the backlog limit, and
  // leaves 44 KiB for later bytesWritten signals.
  auto feed = [socket, left] {
    static const QByteArray piece(int(kPiece), 'k');
    while (*left > 0 && socket->bytesToWrite() < kBacklog) {
      const qint64 size = qMin(*left, kPiece);
      socket->write(piece.constData(), size);
      *left -= size;
    }
    if (*left == 0 && socket->bytesToWrite() == 0) socket->disconnectFromHost();
  };
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
  feed();
}
