/*
 * Wraps the system calls behind file permissions, process limits, heap trimming and raw sockets,
 * with one branch for Windows and one for POSIX. The functions keep no state of their own and
 * report failure through their return value where they have one. Socket handles travel as qintptr
 * and are cast back to the native type at each call; whoever holds a handle, including both ends
 * from socketPair, has to close it or pass it to an owner.
 */
#include "core/host_system.h"

#include <QFile>
#include <QHostAddress>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
// After winsock2.h, which it needs.
#include <ws2tcpip.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef Q_OS_WIN

bool HostSystem::makeOwnerOnly(const QString &path)
{
    QFile file(path);
    // ReadWrite creates a missing file and keeps the contents of an existing one.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

HostSystem::Existing HostSystem::makeExistingOwnerOnly(const QString &path)
{
    if (!QFile::exists(path))
        return Existing::missing;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ? Existing::made
                                                                                         : Existing::unchanged;
}

std::optional<quint64> HostSystem::raiseOpenFileLimit()
{
    // Sockets are kernel handles there, not entries of a per-process table with a limit.
    return std::nullopt;
}

#else

bool HostSystem::makeOwnerOnly(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // The mode given here counts only for a file this call creates, which is thus never open to
    // others. An existing file keeps its contents and its old mode, hence the fchmod that follows.
    const int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

HostSystem::Existing HostSystem::makeExistingOwnerOnly(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Without O_CREAT a missing file fails with ENOENT, and O_NOFOLLOW makes a symbolic link as
    // the last part of the path fail with another error, answered as unopened.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Existing::missing : Existing::unopened;
    // Working on the descriptor changes the very file that was opened, even if the path names
    // another by now. It fails, for example, when another user owns the file.
    const bool made = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return made ? Existing::made : Existing::unchanged;
}

std::optional<quint64> HostSystem::raiseOpenFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 0;
    // A process may raise its soft limit up to the hard one without privileges. The limit is read
    // back because the raise can fail: with 1024 soft and 4096 hard the answer is 4096, or still
    // 1024 if it was refused.
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return quint64(files.rlim_cur);
}

#endif

// In glibc, requests from the threshold up get their own mapping, which free() unmaps at once.
// Setting it also stops glibc from moving the threshold by itself.
void HostSystem::mapLargeAllocations([[maybe_unused]] int thresholdBytes)
{
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, thresholdBytes);
#endif
}

void HostSystem::returnFreedMemory()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

QString HostSystem::peerAddress(qintptr socket)
{
    // Large enough for an IPv4 or an IPv6 address; QHostAddress picks by the family stored in it.
    sockaddr_storage storage{};
#ifdef Q_OS_WIN
    int length = int(sizeof storage);
    if (::getpeername(SOCKET(socket), reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return {};
#else
    socklen_t length = sizeof storage;
    if (::getpeername(int(socket), reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return {};
#endif
    return QHostAddress(reinterpret_cast<const sockaddr *>(&storage)).toString();
}

#ifdef Q_OS_WIN

void HostSystem::sendWithoutWaiting(qintptr socket, const QByteArray &bytes)
{
    // Winsock has no per-call flag for this, so the socket itself is switched and stays
    // non-blocking afterwards. If that fails nothing is sent, since the send could then block.
    u_long nonBlocking = 1;
    if (::ioctlsocket(SOCKET(socket), FIONBIO, &nonBlocking) != 0)
        return;
    ::send(SOCKET(socket), bytes.constData(), int(bytes.size()), 0);
}

void HostSystem::closeSocket(qintptr socket)
{
    ::closesocket(SOCKET(socket));
}

void HostSystem::shutdownSending(qintptr socket)
{
    ::shutdown(SOCKET(socket), SD_SEND);
}

std::optional<std::array<qintptr, 2>> HostSystem::socketPair()
{
    // No socketpair() there: two ends of a loopback connection, the listener closed at once.
    // An end that connected from elsewhere in the meantime is refused by its address.
    const SOCKET listener = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                         WSA_FLAG_NO_HANDLE_INHERIT);
    if (listener == INVALID_SOCKET)
        return std::nullopt;
    sockaddr_in address{};
    // The port stays 0, so bind picks a free one and getsockname writes it back into address for
    // the connect below.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = int(sizeof address);
    SOCKET outgoing = INVALID_SOCKET;
    SOCKET incoming = INVALID_SOCKET;
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), length) == 0
        && ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0
        && ::listen(listener, 1) == 0) {
        outgoing = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
        // The connect completes against the listener's backlog, before accept is called, so one
        // thread can play both sides.
        if (outgoing != INVALID_SOCKET
            && ::connect(outgoing, reinterpret_cast<const sockaddr *>(&address), int(sizeof address)) == 0) {
            sockaddr_in mine{};
            int mineLength = int(sizeof mine);
            sockaddr_in theirs{};
            int theirsLength = int(sizeof theirs);
            incoming = ::accept(listener, reinterpret_cast<sockaddr *>(&theirs), &theirsLength);
            // The accepted peer must be the outgoing socket's own address and port: if outgoing
            // sits on port 50001 and the peer shows 50002, it is someone else and is closed.
            if (incoming != INVALID_SOCKET
                && (::getsockname(outgoing, reinterpret_cast<sockaddr *>(&mine), &mineLength) != 0
                    || mine.sin_port != theirs.sin_port || mine.sin_addr.s_addr != theirs.sin_addr.s_addr)) {
                ::closesocket(incoming);
                incoming = INVALID_SOCKET;
            }
        }
    }
    ::closesocket(listener);
    // Every failure above leaves incoming invalid, so this one check covers them all.
    if (incoming == INVALID_SOCKET) {
        if (outgoing != INVALID_SOCKET)
            ::closesocket(outgoing);
        return std::nullopt;
    }
    return std::array<qintptr, 2>{qintptr(outgoing), qintptr(incoming)};
}

#else

void HostSystem::sendWithoutWaiting(qintptr socket, const QByteArray &bytes)
{
    // Writing to a peer that has gone raises SIGPIPE unless the call says otherwise.
#ifdef MSG_NOSIGNAL
    constexpr int flags = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
    constexpr int flags = MSG_DONTWAIT;
#endif
    // A short or failed send is dropped on purpose; MSG_DONTWAIT affects this call only and leaves
    // the socket's mode as it was.
    [[maybe_unused]] const ssize_t sent = ::send(int(socket), bytes.constData(), size_t(bytes.size()), flags);
}

void HostSystem::closeSocket(qintptr socket)
{
    ::close(int(socket));
}

void HostSystem::shutdownSending(qintptr socket)
{
    ::shutdown(int(socket), SHUT_WR);
}

std::optional<std::array<qintptr, 2>> HostSystem::socketPair()
{
    int pair[2];
#ifdef SOCK_CLOEXEC
    // The flag marks both ends close-on-exec in the same step that creates them.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return std::nullopt;
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return std::nullopt;
    ::fcntl(pair[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(pair[1], F_SETFD, FD_CLOEXEC);
#endif
    return std::array<qintptr, 2>{pair[0], pair[1]};
}

#endif
