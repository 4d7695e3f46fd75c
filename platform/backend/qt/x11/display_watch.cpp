#include "platform/backend/qt/x11_seam.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

#include "platform/backend/backend.h"
#include "platform/backend/qt/x11/x11_present_connection.h"
#include "platform/backend/qt/x11/x11_query.h"

namespace qtbackend {
namespace {

QtMessageHandler g_previous = nullptr;

// The connection's error, on the program's thread only: the rest of Qt runs elsewhere too.
int BrokenConnection() {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread())
    return 0;
  xcb_connection_t *connection = QtXcbConnection();
  if (const int error = connection ? xcb_connection_has_error(connection) : 0)
    return error;
  // Our own connection to the same server may be the first to find it gone.
  return PresentConnectionError();
}

[[noreturn]] void EndForLostDisplay(int error) {
  backend::ReportDisplayLost();
  std::fprintf(stderr, "ravelon: the connection to the X server was lost (error %d)\n", error);
  std::fflush(nullptr);
  // Nothing of Qt may run now: its clean-up would talk to the server that is gone.
  std::_Exit(1);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  // Qt warns that the connection broke and then exits: our line and our exit stand for both.
  if (type != QtDebugMsg && type != QtInfoMsg)
    if (const int error = BrokenConnection())
      EndForLostDisplay(error);
  if (g_previous) {
    g_previous(type, context, message);
    return;
  }
  const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
  std::fprintf(stderr, "%s\n", line.constData());
  if (type == QtFatalMsg)
    std::abort();
}

} // namespace

void WatchDisplayConnection() {
  if (!QtXcbConnection())
    return; // elsewhere there is no X connection to lose
  g_previous = qInstallMessageHandler(OnQtMessage);
}

void CheckDisplayConnection() {
  if (const int error = BrokenConnection())
    EndForLostDisplay(error);
}

} // namespace qtbackend
