#!/usr/bin/env python3
"""Two game server processes on one PostgreSQL behind deploy/nginx.conf, one player's requests
spread over both: nothing lost, nothing granted twice, and a killed process loses no answered write.
nginx names each client with a PROXY line, so the servers count clients, not the balancer."""
import json, os, signal, ssl, subprocess, sys, tempfile, threading, time, http.client
from concurrent.futures import ThreadPoolExecutor

server, root = sys.argv[1], sys.argv[2]
run = tempfile.mkdtemp(prefix="gloomward-deploy-test-")
postgres_file = os.path.join(run, "postgres")
processes, failures = [], []
subprocess.run([f"{root}/tests/server/support/test-postgres", "start", postgres_file], check=True)
socket_folder = open(postgres_file).read().strip()
database = f"postgresql:///postgres?host={socket_folder}&user=postgres"
data = os.path.join(run, "data")

# nginx reaches the servers from 127.0.0.1; the test's own calls straight to a server come from
# another address, which sends no PROXY line.
BALANCER, DIRECT = "127.0.0.1", "127.0.0.2"

def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)

def start_server(port):
    log = open(os.path.join(run, f"server-{port}.log"), "w")
    process = subprocess.Popen([server, "--data", data, "--database", database, "--port", str(port),
                                "--content", f"{root}/server/content", "--scripts", f"{root}/resources/LUA",
                                "--connections-per-address", "4096", "--proxy-protocol-from", BALANCER,
                                "--code-requests-per-client", "1"], stdout=log, stderr=subprocess.STDOUT)
    processes.append(process)
    for _ in range(200):
        if "Listening on" in open(log.name).read():
            return process
        time.sleep(0.05)
    raise RuntimeError(f"the server on port {port} did not start: " + open(log.name).read())

def free_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]

try:
    ports = [free_port(), free_port()]
    first = start_server(ports[0])
    second = start_server(ports[1])
    balancer = free_port()
    servers = "".join(f"    server 127.0.0.1:{p} max_fails=1 fail_timeout=10s;\n" for p in ports)
    conf = open(f"{root}/deploy/nginx.conf").read().replace("@RUN@", run).replace("@LISTEN@", f"127.0.0.1:{balancer}")
    conf = conf.replace("@SERVERS@\n", servers)
    open(os.path.join(run, "nginx.conf"), "w").write(conf)
    subprocess.run(["nginx", "-q", "-p", run, "-c", os.path.join(run, "nginx.conf"), "-g", "daemon on;"], check=True)

    context = ssl.create_default_context(cafile=os.path.join(data, "server-cert.pem"))
    context.check_hostname = False

    def call(port, method, path, body=None, token=None, source=DIRECT):
        connection = http.client.HTTPSConnection("127.0.0.1", port, context=context, timeout=20,
                                                 source_address=(source, 0))
        headers = {"Content-Type": "application/json"}
        if token: headers["jwt"] = token
        connection.request(method, path, body=None if body is None else json.dumps(body), headers=headers)
        answer = connection.getresponse()
        text = answer.read().decode()
        connection.close()
        return answer.status, text

    def player(email, name):
        subprocess.run([server, "--data", data, "--database", database, "add-account", email, "pw-" + name,
                        "--character", name, "human", "m"], check=True, stdout=subprocess.DEVNULL)
        status, text = call(ports[0], "POST", "/auth", {"email": email, "password": "pw-" + name})
        check(status == 200, f"login answered {status} {text}")
        return json.loads(text)["jwt"]

    def energy(port, token):
        return json.loads(call(port, "GET", "/chars", token=token)[1])["ene"]

    # Each client of the balancer asks for codes on its own account: one code each, whichever
    # process serves it; the balancer's address alone would have refused the third.
    for client, email, status in [("127.0.0.3", "a@example.com", 200), ("127.0.0.3", "b@example.com", 429),
                                  ("127.0.0.4", "c@example.com", 200)]:
        answer = call(balancer, "POST", "/auth/new_verification_code", {"email": email}, source=client)[0]
        check(answer == status, f"a code for {email} from {client} through the balancer answered {answer}, not {status}")

    # Energy spent through one process is seen through the other.
    token = player("alternate@example.com", "Alternate")
    before = energy(ports[0], token)
    check(call(ports[1], "POST", "/chars/consumeEnergy", {}, token)[0] == 200, "a consume on the second process")
    check(energy(ports[0], token) == before - 1, "the first process sees the second's consume")
    check(call(ports[0], "POST", "/chars/consumeEnergy", {}, token)[0] == 200, "a consume on the first process")
    check(energy(ports[1], token) == before - 2, "the second process sees the first's consume")

    # Fifty consumes at once, alternately on both, succeed exactly as often as there was energy.
    left = energy(balancer, token)
    with ThreadPoolExecutor(50) as pool:
        statuses = list(pool.map(lambda i: call(ports[i % 2], "POST", "/chars/consumeEnergy", {}, token)[0], range(50)))
    check(statuses.count(200) == left, f"{statuses.count(200)} consumes succeeded with {left} energy")
    check(set(statuses) <= {200, 400}, f"consumes answered {sorted(set(statuses))}")
    check(energy(balancer, token) == 0, "energy ends at zero, never below")

    # Twenty row purchases at once with gold for one: one succeeds.
    buyer = player("buyer@example.com", "Buyer")
    subprocess.run(["psql", "-q", "-h", socket_folder, "-U", "postgres", "-d", "postgres", "-c",
                    "UPDATE characters SET record = jsonb_set(record::jsonb, '{gold}', '700')::text WHERE name = 'Buyer'"],
                   check=True, **({"user": "postgres"} if os.getuid() == 0 else {}))
    with ThreadPoolExecutor(20) as pool:
        statuses = list(pool.map(lambda i: call(ports[i % 2], "POST", "/shop/buy/slot", None, buyer)[0], range(20)))
    check(statuses.count(200) == 1, f"{statuses.count(200)} of 20 row purchases with gold for one succeeded")

    # A kill -9 under load: every answered write is kept, and the balancer keeps serving.
    writers = [player(f"load{i}@example.com", f"Load{i}") for i in range(16)]
    answered = {t: 0 for t in writers}
    stop = threading.Event()
    lock = threading.Lock()
    def load(t):
        while not stop.is_set():
            try:
                status, _ = call(balancer, "POST", "/chars/consumeEnergy", {}, t)
            except (OSError, http.client.HTTPException):
                continue
            if status == 200:
                with lock: answered[t] += 1
    threads = [threading.Thread(target=load, args=(t,)) for t in writers]
    for thread in threads: thread.start()
    # Under load: a quarter of the players' energy spent.
    while sum(answered.values()) < 5 * len(writers):
        time.sleep(0.001)
    second.send_signal(signal.SIGKILL)
    second.wait()
    served_at_kill = sum(answered.values())
    time.sleep(1.0)
    stop.set()
    for thread in threads: thread.join()
    for t in writers:
        start = 20
        check(start - energy(balancer, t) >= answered[t], f"{answered[t]} answered consumes, energy {energy(balancer, t)}")
    print(f"{served_at_kill} consumes answered before the kill, {sum(answered.values())} in all", flush=True)
    check(served_at_kill < 20 * len(writers), "the load was still running at the kill")
    check(sum(answered.values()) > served_at_kill, "the balancer kept serving after the kill")
    for port in ports:
        log = open(os.path.join(run, f"server-{port}.log")).read()
        check("Closed a connection from the balancer" not in log, f"every PROXY line of nginx was taken on {port}:\n{log[-2000:]}")
finally:
    if os.path.exists(os.path.join(run, "nginx.pid")):
        os.kill(int(open(os.path.join(run, "nginx.pid")).read()), signal.SIGTERM)
    for process in processes:
        if process.poll() is None: process.terminate(); process.wait()
    subprocess.run([f"{root}/tests/server/support/test-postgres", "stop", postgres_file])
    subprocess.run(["rm", "-rf", run])
sys.exit(1 if failures else 0)
