// Runs inside a D-Bus session of its own (see CMakeLists.txt) whose bus also stands for the
// system bus; a fake GeoClue service in this process answers on it.
#include <chrono>
#include <gio/gio.h>
#include <thread>

#include "LocationWorld.h"
#include "platform/location/GeoClueProvider.h"

namespace {

using platform::GeoClueProvider;
using Start = platform::LocationPermissionService::Start;

// registerObject() picks an interface by its position here: 0 is the manager, 1 the client and 2
// the location. Reordering them means changing the numbers in the constructor as well.
constexpr const char* SERVICE_XML = R"(<node>
  <interface name="org.freedesktop.GeoClue2.Manager">
    <method name="GetClient"><arg name="client" type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Client">
    <method name="Start"/>
    <method name="Stop"/>
    <property name="DesktopId" type="s" access="readwrite"/>
    <property name="RequestedAccuracyLevel" type="u" access="readwrite"/>
    <signal name="LocationUpdated"><arg name="old" type="o"/><arg name="new" type="o"/></signal>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Location">
    <property name="Latitude" type="d" access="read"/>
    <property name="Longitude" type="d" access="read"/>
  </interface>
</node>)";

constexpr const char* CLIENT_PATH = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* LOCATION_PATH = "/org/freedesktop/GeoClue2/Location/1";

// GeoClue as far as a client sees it: a manager handing out one client, which on Start
// announces one location.
class FakeGeoClue {
 public:
  // Puts the three objects on the bus but does not take the service's name. A test that wants the
  // service to be found calls ownName(); one that leaves it out gets a desktop without GeoClue.
  FakeGeoClue() {
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus_) throw std::runtime_error("no D-Bus session; run the test through its CTest entry");
    node_ = g_dbus_node_info_new_for_xml(SERVICE_XML, nullptr);
    registerObject("/org/freedesktop/GeoClue2/Manager", 0);
    registerObject(CLIENT_PATH, 1);
    registerObject(LOCATION_PATH, 2);
  }
  ~FakeGeoClue() {
    // The objects go first, since each carries a pointer to this instance that a later call would
    // still use.
    for (guint id : objects_) g_dbus_connection_unregister_object(bus_, id);
    g_dbus_node_info_unref(node_);
    g_object_unref(bus_);
  }

  void ownName() {
    // The call blocks until the bus has answered, so a provider created afterwards does not race
    // with the request for the name.
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.GeoClue2", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
  }

  double latitude = 59.3293;
  double longitude = 18.0686;
  int clientsAsked = 0;
  bool started = false;
  std::string desktopId;
  guint32 accuracy = 0;

 private:
  void registerObject(const char* path, int interface) {
    // GDBus calls plain functions, so the instance travels as user data and each callback casts it
    // back. One table serves all three objects; the callbacks tell them apart by the method or
    // property name.
    static const GDBusInterfaceVTable vtable = {onCall, onGet, onSet, {}};
    objects_.push_back(
        g_dbus_connection_register_object(bus_, path, node_->interfaces[interface], &vtable, this, nullptr, nullptr));
  }

  static void onCall(GDBusConnection* bus, const char*, const char*, const char*, const char* method, GVariant*,
                     GDBusMethodInvocation* invocation, void* data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    std::string_view name = method;
    if (name == "GetClient") {
      ++self->clientsAsked;
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", CLIENT_PATH));
      return;
    }
    // Start and Stop both get an empty reply. It is sent before the signal, and messages on one
    // connection keep their order, so the client sees its Start answered before the location is
    // announced.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (name == "Start") {
      self->started = true;
      // The signal carries object paths and no coordinates: "/" for the old location and
      // LOCATION_PATH for the new one. The client gets the numbers by reading the properties of
      // that object, which ends in onGet().
      g_dbus_connection_emit_signal(bus, nullptr, CLIENT_PATH, "org.freedesktop.GeoClue2.Client", "LocationUpdated",
                                    g_variant_new("(oo)", "/", LOCATION_PATH), nullptr);
    }
  }
  static GVariant* onGet(GDBusConnection*, const char*, const char*, const char*, const char* property, GError**,
                         void* data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    std::string_view name = property;
    if (name == "Latitude") return g_variant_new_double(self->latitude);
    if (name == "Longitude") return g_variant_new_double(self->longitude);
    if (name == "DesktopId") return g_variant_new_string(self->desktopId.c_str());
    // What remains is RequestedAccuracyLevel, the only other property in the XML; GDBus turns away
    // names that are not declared there before calling this.
    return g_variant_new_uint32(self->accuracy);
  }
  static gboolean onSet(GDBusConnection*, const char*, const char*, const char*, const char* property, GVariant* value,
                        GError**, void* data) {
    auto* self = static_cast<FakeGeoClue*>(data);
    // The XML makes two properties writable, one a string and one an unsigned number. GDBus
    // compares the type of the value with that declaration first, so each getter meets the type it
    // needs.
    if (std::string_view(property) == "DesktopId")
      self->desktopId = g_variant_get_string(value, nullptr);
    else
      self->accuracy = g_variant_get_uint32(value);
    return TRUE;
  }

  GDBusConnection* bus_ = nullptr;
  GDBusNodeInfo* node_ = nullptr;
  std::vector<guint> objects_;
};

class GeoClue : public LocationWorld {
 protected:
  // Constructed with the fixture, before SetUp(), so a missing session bus fails the test before
  // an engine is made. It outlives TearDown(), and with it the engine.
  FakeGeoClue service;

  // Frames, with the fake service answering between them, until `done` holds or `seconds`
  // of real time passed.
  void runUntil(platform::LocationProvider& provider, const std::function<bool()>& done, double seconds = 2) {
    // The cast is needed because a duration in fractions of a second does not convert by itself to
    // the whole ticks of the steady clock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(seconds));
    // The fake's handlers run on this same thread, and only while the main context is iterated.
    // The inner loop handles what is pending without blocking, and the short sleep gives the bus
    // time to deliver more. A blocking call to the service from within a frame would wait for an
    // answer that this thread cannot give.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      run(provider, 1.0 / 60);
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(GeoClue, startsAClientForTheGameAndReportsTheLocationItAnnounces) {
  service.ownName();
  GeoClueProvider provider;
  record(provider);
  runUntil(provider, [&] { return !reports.empty(); });
  // One Start leads to one signal, so exactly one report is due.
  ASSERT_EQ(reports.size(), 1u);
  expectNear(reports[0], {59.3293, 18.0686});
  EXPECT_TRUE(provider.started());
  EXPECT_EQ(service.desktopId, GeoClueProvider::DESKTOP_ID);
  EXPECT_EQ(service.accuracy, 6u);
}

// ownName() is left out on purpose: the objects are on the bus, but nobody answers to the
// service's name.
TEST_F(GeoClue, whereNoServiceRunsItSaysSoAndReportsNothing) {
  GeoClueProvider provider;
  record(provider);
  runUntil(provider, [&] { return logged("GeoClue"); });
  EXPECT_TRUE(logged("The desktop location service (GeoClue) gave no client")) << ::testing::PrintToString(logLines);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(provider.started());
}

TEST_F(GeoClue, theServiceIsNotAskedBeforeThePermissionIsGranted) {
  service.ownName();
  permit(Start::Denied);
  GeoClueProvider provider;
  record(provider);
  // The condition never holds, so this runs for the whole 0.3 s of real time. The service does own
  // its name here, so a request sent too early would arrive and be counted.
  runUntil(
      provider, [] { return false; }, 0.3);
  EXPECT_EQ(service.clientsAsked, 0);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
