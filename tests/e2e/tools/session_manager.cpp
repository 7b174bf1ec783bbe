// A desktop session manager (X Session Management Protocol) for one client, as a desktop runs
// one at the end of a session. Usage: session_manager none|any
//
// It prints the address for SESSION_MANAGER as its first line, then one line per event. Once a
// client has registered (and answered the first save, which carries no shutdown) it prints
// "ready". A line "end" on its standard input then ends the session: it asks the client to save
// with the interaction style given (none: no box may come; any: the client may ask for its turn,
// which it is given at once), and tells it to die once it is done. It ends when the client goes.
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int interactStyle = SmInteractStyleNone;
bool checkpointDone = false; // the save that follows registration
bool ending = false;
bool finished = false;

void say(const char* event)
{
    std::printf("%s\n", event);
    std::fflush(stdout);
}

Status registerClient(SmsConn conn, SmPointer, char*)
{
    char* id = SmsGenerateClientID(conn);
    const Status ok = SmsRegisterClientReply(conn, id);
    std::free(id);
    say("registered");
    // A new client is asked to save its state at once, without a shutdown.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return ok;
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    say("interact-request");
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say(cancelShutdown ? "interact-done cancel" : "interact-done");
}

void saveYourselfDone(SmsConn conn, SmPointer, Bool success)
{
    if (!checkpointDone) {
        checkpointDone = true;
        say("ready");
        return;
    }
    say(success ? "save-yourself-done" : "save-yourself-done failed");
    if (ending) {
        SmsDie(conn);
        say("die");
    }
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    say("closed");
    finished = true;
}

void ignoreSaveRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) { }
void ignorePhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
void setProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}
void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

SmsConn client = nullptr;

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**)
{
    client = conn;
    std::memset(cb, 0, sizeof *cb);
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = ignoreSaveRequest;
    cb->save_yourself_phase2_request.callback = ignorePhase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    return 1;
}

// Every client of this machine's user may connect: the test's own program.
Bool anyHost(char*) { return True; }

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 || (std::strcmp(argv[1], "none") != 0 && std::strcmp(argv[1], "any") != 0)) {
        std::fprintf(stderr, "usage: session_manager none|any\n");
        return 2;
    }
    interactStyle = std::strcmp(argv[1], "any") == 0 ? SmInteractStyleAny : SmInteractStyleNone;
    char error[256] = "";
    if (!SmsInitialize("zentrivo-tests", "1.0", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    // Local sockets only: nothing listens on the network for longer than it takes to start.
    std::vector<IceListenObj> local;
    std::string address;
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        const bool isLocal = std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0;
        if (isLocal) {
            IceSetHostBasedAuthProc(listeners[i], anyHost);
            local.push_back(listeners[i]);
            address += (address.empty() ? "" : ",") + std::string(id);
        }
        std::free(id);
    }
    if (local.empty()) {
        std::fprintf(stderr, "session_manager: no local socket to listen on\n");
        return 1;
    }
    say(address.c_str());

    std::vector<IceConn> connections;
    while (!finished) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (IceListenObj l : local)
            fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin))
                break; // the test went away
            if (std::strcmp(line, "end\n") == 0 && client && checkpointDone) {
                ending = true;
                SmsSaveYourself(client, SmSaveBoth, True, interactStyle, False);
                say("save-yourself");
            }
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            if (IceConn c = IceAcceptConnection(local[i], &status))
                connections.push_back(c);
        }
        for (std::size_t i = 0; i < connections.size(); ++i) {
            if (!(fds[1 + local.size() + i].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(connections[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(connections[i]);
                if (!finished)
                    say("closed");
                finished = true;
            }
        }
    }
    IceFreeListenObjs(count, listeners); // and their socket files
    return 0;
}
