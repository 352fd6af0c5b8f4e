/*
 * Talks to GeoClue over the system bus as a chain of asynchronous calls, each answer starting the
 * next step. begin asks for the bus, onBus for a client object, and onClient subscribes to its
 * signal, sets two properties and starts it. From then on a LocationUpdated signal leads to a
 * GetAll on the new location object, whose coordinates onLocation passes to the owner's report.
 * Answers and signals are dispatched in the session's private main context, which moves only while
 * pump runs, so advance has to be called regularly. A failure to get the bus or a client is logged
 * and ends the chain.
 */
#include "platform/location/GeoClueProvider.h"

#include <gio/gio.h>
#include <string>

#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* SERVICE = "org.freedesktop.GeoClue2";
constexpr const char* MANAGER_PATH = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* MANAGER_INTERFACE = "org.freedesktop.GeoClue2.Manager";
constexpr const char* CLIENT_INTERFACE = "org.freedesktop.GeoClue2.Client";
constexpr const char* LOCATION_INTERFACE = "org.freedesktop.GeoClue2.Location";
constexpr const char* PROPERTIES_INTERFACE = "org.freedesktop.DBus.Properties";
constexpr guint32 ACCURACY_STREET = 6;  // GeoClue's GCLUE_ACCURACY_LEVEL_STREET

// Asynchronous calls started inside it answer in the session's own context, which only the
// provider's updates run, so answers come on the main thread and never while the game waits.
class ContextScope {
 public:
  explicit ContextScope(GMainContext* context) : context_(context) { g_main_context_push_thread_default(context_); }
  ~ContextScope() { g_main_context_pop_thread_default(context_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  GMainContext* context_;
};

void warn(const std::string& what, const GError* error) {
  engine::Log::warning("The desktop location service (GeoClue) " + what + ": " + error->message +
                       ". Is geoclue installed and running, and does its configuration allow \"gloomward\"? No "
                       "location is reported.");
}

}  // namespace

struct GeoClueProvider::Session {
  explicit Session(GeoClueProvider& owner) : owner(owner) {}
  ~Session() {
    // The order matters: the signal must no longer lead to this session, Stop needs the bus still
    // held, and cancelled calls must be answered while the session exists, before the references
    // are given up.
    if (signal) g_dbus_connection_signal_unsubscribe(bus, signal);
    if (started) call(client, CLIENT_INTERFACE, "Stop", nullptr, nullptr, nullptr);  // no answer awaited
    g_cancellable_cancel(cancellable);
    pump();  // answers already cancelled are dropped here
    if (bus) g_object_unref(bus);
    g_object_unref(cancellable);
    g_main_context_unref(context);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void begin() {
    ContextScope scope(context);
    g_bus_get(G_BUS_TYPE_SYSTEM, cancellable, onBus, this);
  }

  // Runs what is ready without blocking, and stops early once an iteration finds nothing to
  // dispatch.
  void pump() {
    ContextScope scope(context);
    // Bounded, so a flooding service cannot stall a frame.
    for (int i = 0; i < 64 && g_main_context_iteration(context, FALSE); ++i) {
    }
  }

  // A null `replyType` accepts a reply of any type, -1 takes the library's default timeout, and a
  // null `done` asks for no answer. The session itself is the callback's data.
  void call(const std::string& path, const char* interface, const char* method, GVariant* parameters,
            const char* replyType, GAsyncReadyCallback done) {
    ContextScope scope(context);
    g_dbus_connection_call(bus, SERVICE, path.c_str(), interface, method, parameters,
                           replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable,
                           done, this);
  }

  // The value may be a fresh floating variant: packing it as the "v" of the tuple takes it over,
  // so nothing is left to free here.
  void setClientProperty(const char* name, GVariant* value) {
    call(client, PROPERTIES_INTERFACE, "Set", g_variant_new("(ssv)", CLIENT_INTERFACE, name, value), nullptr,
         onPropertySet);
  }

  // The answer of a call, or nullptr after logging why there is none (a cancelled call is no
  // failure: the provider is going).
  static GVariant* answer(GObject* source, GAsyncResult* result, Session** session, void* data, const char* what) {
    // `session` is filled in only together with a reply, so callers test the reply first; they
    // also own it and must unref it.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (error) {
      if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) warn(what, error);
      g_error_free(error);
      return nullptr;
    }
    *session = static_cast<Session*>(data);
    return reply;
  }

  static void onBus(GObject*, GAsyncResult* result, void* data) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (error) {
      if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) warn("cannot be reached on the system bus", error);
      g_error_free(error);
      return;
    }
    auto* session = static_cast<Session*>(data);
    session->bus = bus;
    session->call(MANAGER_PATH, MANAGER_INTERFACE, "GetClient", nullptr, "(o)", onClient);
  }

  static void onClient(GObject* source, GAsyncResult* result, void* data) {
    Session* session = nullptr;
    GVariant* reply = answer(source, result, &session, data, "gave no client");
    if (!reply) return;
    const char* path = nullptr;
    // "&o" borrows the path from the reply, so it is copied into `client` before the reply is
    // released.
    g_variant_get(reply, "(&o)", &path);
    session->client = path;
    g_variant_unref(reply);
    {
      ContextScope scope(session->context);
      // GDBus delivers a signal in the context that was the thread default when it was subscribed
      // to, hence the scope. Subscribing before Start means the first announced location is not
      // missed.
      session->signal = g_dbus_connection_signal_subscribe(session->bus, SERVICE, CLIENT_INTERFACE, "LocationUpdated",
                                                           session->client.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                           onLocationUpdated, session, nullptr);
    }
    // One connection delivers in order: the service sees both properties before Start.
    session->setClientProperty("DesktopId", g_variant_new_string(DESKTOP_ID));
    session->setClientProperty("RequestedAccuracyLevel", g_variant_new_uint32(ACCURACY_STREET));
    session->call(session->client, CLIENT_INTERFACE, "Start", nullptr, nullptr, onStarted);
  }

  // Only logs a refusal: Start has been sent by then and is not held back.
  static void onPropertySet(GObject* source, GAsyncResult* result, void* data) {
    Session* session = nullptr;
    if (GVariant* reply = answer(source, result, &session, data, "refused a setting of the client"))
      g_variant_unref(reply);
  }

  static void onStarted(GObject* source, GAsyncResult* result, void* data) {
    Session* session = nullptr;
    GVariant* reply = answer(source, result, &session, data, "refused to start the client");
    if (!reply) return;
    g_variant_unref(reply);
    session->started = true;
    engine::Log::info("Reading the location from the desktop location service (GeoClue).");
  }

  static void onLocationUpdated(GDBusConnection*, const char*, const char*, const char*, const char*,
                                GVariant* parameters, void* data) {
    // The type is checked first because g_variant_get requires a format that fits the value.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oo)"))) return;
    const char* previous = nullptr;
    const char* location = nullptr;
    // The signal names the old location object and then the new one; only the new one is read.
    g_variant_get(parameters, "(&o&o)", &previous, &location);
    static_cast<Session*>(data)->call(location, PROPERTIES_INTERFACE, "GetAll",
                                      g_variant_new("(s)", LOCATION_INTERFACE), "(a{sv})", onLocation);
  }

  static void onLocation(GObject* source, GAsyncResult* result, void* data) {
    Session* session = nullptr;
    GVariant* reply = answer(source, result, &session, data, "sent no readable location");
    if (!reply) return;
    GVariant* properties = g_variant_get_child_value(reply, 0);
    double latitude = 0;
    double longitude = 0;
    // Both lookups must find a double; otherwise nothing is reported, and the zeros above do not
    // pass for a position.
    if (g_variant_lookup(properties, "Latitude", "d", &latitude) &&
        g_variant_lookup(properties, "Longitude", "d", &longitude))
      session->owner.report({latitude, longitude});
    g_variant_unref(properties);
    g_variant_unref(reply);
  }

  GeoClueProvider& owner;
  GMainContext* context = g_main_context_new();
  GCancellable* cancellable = g_cancellable_new();
  GDBusConnection* bus = nullptr;
  std::string client;
  // 0 means not subscribed; GDBus never hands out 0 as an id.
  guint signal = 0;
  bool started = false;
};

GeoClueProvider::GeoClueProvider() = default;

// Defined here, where Session is complete, because the unique_ptr has to delete it.
GeoClueProvider::~GeoClueProvider() = default;

bool GeoClueProvider::started() const { return session_ && session_->started; }

void GeoClueProvider::start() {
  session_ = std::make_unique<Session>(*this);
  session_->begin();
}

void GeoClueProvider::advance(double) {
  if (session_) session_->pump();
}

}  // namespace platform
