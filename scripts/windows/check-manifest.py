#!/usr/bin/env python3
"""Reads the application manifest (resource RT_MANIFEST 1) out of a Windows
program file and checks what it must say. Prints one "ok - ..." or
"not ok - ..." line per check; the exit code is the number of failures.

    check-manifest.py PROGRAM.exe VERSION
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
MANIFEST_ID = 1

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPAT = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SETTINGS_2019 = "http://schemas.microsoft.com/SMI/2019/WindowsSettings"

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


def resources(image):
    """{(type, name): bytes} of the numbered resources of a PE image."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            s = table + 40 * i
            size, address, _, raw = struct.unpack_from("<IIII", image, s + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"RVA {rva:#x} lies in no section")

    base = offset(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", image, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", image, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for rtype, types in entries(0):
        if not types & 0x80000000:
            continue
        for rname, names in entries(types & 0x7FFFFFFF):
            if not names & 0x80000000:
                continue
            for _, leaf in entries(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", image, base + leaf)
                found[(rtype, rname)] = image[offset(rva):offset(rva) + size]
    return found


failures = 0


def check(ok, what):
    global failures
    print(("ok - " if ok else "not ok - ") + what)
    if not ok:
        failures += 1


def main(program, version):
    with open(program, "rb") as f:
        found = resources(f.read())
    data = found.get((RT_MANIFEST, MANIFEST_ID))
    check(data is not None, "manifest: resource RT_MANIFEST 1")
    if data is None:
        return
    manifests = [key for key in found if key[0] == RT_MANIFEST]
    check(len(manifests) == 1, f"manifest: the only manifest resource ({len(manifests)} found)")
    root = ET.fromstring(data)

    identity = root.find(f"{{{ASM_V1}}}assemblyIdentity")
    check(identity is not None and identity.get("version") == version + ".0",
          f"manifest: assembly version {version}.0")

    controls = [
        a for a in root.iter(f"{{{ASM_V1}}}assemblyIdentity")
        if a.get("name") == "Microsoft.Windows.Common-Controls"
    ]
    check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0"
          and controls[0].get("publicKeyToken") == "6595b64144ccf1df"
          and controls[0].get("type") == "win32",
          "manifest: depends on Common Controls 6.0.0.0")

    settings = root.find(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
    check(settings is not None, "manifest: windowsSettings")
    if settings is not None:
        aware = settings.find(f"{{{SETTINGS_2005}}}dpiAware")
        check(aware is not None and aware.text.strip() == "true/pm", "manifest: dpiAware true/pm")
        awareness = settings.find(f"{{{SETTINGS_2016}}}dpiAwareness")
        values = [] if awareness is None else [v.strip() for v in awareness.text.split(",")]
        check(values == ["PerMonitorV2", "PerMonitor"],
              f"manifest: dpiAwareness PerMonitorV2, PerMonitor (got {values})")
        # The host's files are Shift-JIS: the program's code page must stay the system's.
        check(settings.find(f"{{{SETTINGS_2019}}}activeCodePage") is None
              and b"activeCodePage" not in data, "manifest: no activeCodePage")

    ids = [s.get("Id") for s in root.iter(f"{{{COMPAT}}}supportedOS")]
    check(sorted(ids) == sorted(SUPPORTED_OS),
          "manifest: supportedOS " + ", ".join(SUPPORTED_OS[i] for i in ids if i in SUPPORTED_OS)
          + (f" (unknown: {[i for i in ids if i not in SUPPORTED_OS]})"
             if any(i not in SUPPORTED_OS for i in ids) else ""))

    level = root.find(f".//{{{ASM_V3}}}requestedExecutionLevel")
    check(level is not None and level.get("level") == "asInvoker",
          "manifest: runs with the user's own rights (asInvoker)")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
    sys.exit(failures)
