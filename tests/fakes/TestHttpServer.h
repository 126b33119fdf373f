// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <utility>
#include <vector>

namespace vantor {

// A tiny HTTP/1.1 server: each request's path picks a reply; every request is logged.
class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        bool hang = false;  // never answer
    };
    // One request as received: `path` keeps its query string, and `atMs` counts milliseconds from
    // the server's construction, so tests can measure the gaps between requests.
    struct Logged {
        QByteArray path;
        QByteArray userAgent;
        qint64 atMs = 0;
    };
    // The replies for one path, in turn; the last one repeats.
    std::map<QByteArray, std::vector<Reply>> replies;
    std::vector<Logged> log;
    int connections = 0;

    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide; base()
    // tells which one it was.
    TestHttpServer() {
        clock_.start();
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Bytes that came before readyRead was connected raise no new signal, so they are
                // served here.
                if (socket->bytesAvailable() > 0) {
                    serve(socket);
                }
            }
        });
    }
    // Whether it took a port; a test fails when not.
    bool listening() const { return listening_; }
    // Holds the real port only while the server listens: after close() the port reads as 0, so
    // take the address before.
    QString base() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
    void close() { server_.close(); }

private:
    // Runs for each piece that arrives and gathers them per socket until the blank line ending the
    // headers; only then is the request logged and answered.
    void serve(QTcpSocket* socket) {
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QList<QByteArray> lines = pending.left(end).split('\n');
        pending.clear();
        // "GET /a?x=1 HTTP/1.1" gives "/a?x=1" as the second part; value(1) yields an empty path
        // where a malformed line has none.
        const QList<QByteArray> request = lines[0].trimmed().split(' ');
        Logged logged{request.value(1), {}, clock_.elapsed()};
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("user-agent:")) {
                logged.userAgent = line.mid(11).trimmed();
            }
        }
        log.push_back(logged);
        const qsizetype query = logged.path.indexOf('?');
        const QByteArray path = query < 0 ? logged.path : logged.path.left(query);
        // The lookup ignores the query: "/a?x=1" takes the replies of "/a". An unknown path gets
        // an empty entry here, which leads to the 404.
        std::vector<Reply>& turns = replies[path];
        Reply reply =
            turns.empty() ? Reply{404, R"({"error": "Not Found"})", {}, false} : turns.front();
        // With replies A and B, three requests get A, B, B. `reply` is a copy, so it outlives the
        // erase.
        if (turns.size() > 1) {
            turns.erase(turns.begin());
        }
        // A hanging request is already logged and has used up its turn; its socket stays open.
        if (reply.hang) {
            return;
        }
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Whatever\r\n";
        answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        answer += "Connection: close\r\n";
        for (const auto& [name, value] : reply.headers) {
            answer += name + ": " + value + "\r\n";
        }
        answer += "\r\n" + reply.body;
        socket->write(answer);
        // Closes only after the pending answer has been written out.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QElapsedTimer clock_;
    std::map<QTcpSocket*, QByteArray> pending_;
    bool listening_ = false;
};

}  // namespace vantor
