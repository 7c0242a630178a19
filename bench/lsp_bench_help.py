"""The start that the language-server benchmarks share: a synthetic help source generated into a
folder, and a server started on it, initialized, with the source not yet opened."""
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/lsp"))
from lsp_client import Client  # noqa: E402


def server_on_generated_help(binary, size_mb, folder):
    """The server, the source's URI and its text as the editor would send it."""
    subprocess.run([sys.executable, ROOT / "bench/generate_source.py", "--size-mb", str(size_mb),
                    "--out", folder], check=True)
    source = Path(folder) / "help.txt"
    server = Client(binary, folder, "--codepage", "932")
    server.request("initialize", {"rootUri": Path(folder).as_uri(), "capabilities": {}})
    server.notify("initialized", {})
    return server, source.as_uri(), source.read_bytes().decode("cp932", errors="replace")
