#!/usr/bin/python3
"""The JSON Schema of the circuit form (data/circuit.schema.json) against what
vorn-cli convert writes and reads: the form of every example and sample file
is valid, a form with every optional member is valid and read, and each wrong
form that vorn-cli refuses the schema refuses too.
Usage: schema_test.py VORN_CLI SCHEMA EXAMPLES_FOLDER TEST_DATA_FOLDER"""
import copy
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema

cli, schema_path, examples, data = sys.argv[1:5]
schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failures = []


def convert(source, target):
    return subprocess.run([cli, "convert", str(source), str(target)], capture_output=True,
                          text=True, timeout=60)


with tempfile.TemporaryDirectory() as folder:
    work = pathlib.Path(folder)
    files = sorted(pathlib.Path(examples).glob("*.vrn")) + sorted(pathlib.Path(data).glob("*.vrn"))
    forms = {}
    for vrn in files:
        target = work / (vrn.stem + ".json")
        result = convert(vrn, target)
        if result.returncode != 0:
            failures.append(f"{vrn}: convert failed: {result.stderr}")
            continue
        forms[vrn.stem] = json.loads(target.read_text(encoding="utf-8"))
        for error in validator.iter_errors(forms[vrn.stem]):
            failures.append(f"{vrn}: {error.json_path}: {error.message}")

    def accepted_by_cli(form):
        path = work / "case.json"
        path.write_text(json.dumps(form, ensure_ascii=False), encoding="utf-8")
        return convert(path, work / "case.vrn").returncode == 0

    # Every optional member at once: padding, a float's bits, spare words, a
    # later version's section, bytes after the block.
    full = copy.deepcopy(forms["format2"])
    full["format"] = 5
    full["spare"] = [1, 65535]
    full["cylinder"][0]["padding"] = [1, 2, 3]
    full["cylinder"][0]["pointX"][0] = "0x7FC00001"
    full["valve"][0]["padding1"] = 9
    full["powerLine"][0]["ends"][0]["padding"] = 4
    full["controlElement"][0]["reserved"] = [0, 0, 0, 0, 0, 7]
    full["sections"] = [{"tag": "NOTE", "mustUnderstand": False, "format": 5, "data": "00ff"}]
    full["trailing"] = "414243"
    for error in validator.iter_errors(full):
        failures.append(f"every optional member: {error.json_path}: {error.message}")
    if not accepted_by_cli(full):
        failures.append("every optional member: vorn-cli refuses the form")

    def changed(edit, sample="format2"):
        form = copy.deepcopy(forms[sample])
        edit(form)
        return form

    def settings(edit):
        return changed(edit, "format3")

    def chart(edit):
        return changed(edit, "format4")

    def step(k, **members):
        return chart(lambda f: f["grafcet"]["steps"][k].update(members))

    def transition(k, **members):
        return chart(lambda f: f["grafcet"]["transitions"][k].update(members))

    wrong = {
        "an unknown member": changed(lambda f: f["cylinder"][0].update(pointZ=0)),
        "an unknown table": changed(lambda f: f.update(valves=[])),
        "a missing field": changed(lambda f: f["memory"][0].pop("position")),
        "a missing format": changed(lambda f: f.pop("format")),
        "a number as text": changed(lambda f: f["cylinder"][0].update(x="10")),
        "a byte out of range": changed(lambda f: f["cylinder"][0].update(kind=256)),
        "a fraction for an integer": changed(lambda f: f["valve"][0].update(position=1.5)),
        "too few points": changed(lambda f: f["valve"][0]["pointX"].pop()),
        "a name too long": changed(lambda f: f["cylinder"][0].update(name="ABCDEFGHIJKLMNOPQ")),
        "an empty name": changed(lambda f: f["cylinder"][0].update(name="")),
        "a name on a line": changed(lambda f: f["powerLine"][0].update(name="L1")),
        "six sequencers": changed(lambda f: f.update(sequencer=f["sequencer"] * 6)),
        "a text too long": changed(lambda f: f["textLabel"][0].update(chars="x" * 17)),
        "a section named NAME": changed(lambda f: f.update(
            sections=[{"tag": "NAME", "mustUnderstand": False, "format": 2, "data": ""}])),
        "odd hex": changed(lambda f: f.update(trailing="abc")),
        "a timer without its delay": settings(lambda f: f["controlElement"][1].pop("delay")),
        "a delay of 0": settings(lambda f: f["controlElement"][1].update(delay=0)),
        "a delay of 100": settings(lambda f: f["controlElement"][2].update(delay=100)),
        "a slowdown of 10": settings(lambda f: f["valve"][1].update(slowdown=10)),
        "a delay on a push button": settings(lambda f: f["controlElement"][0].update(delay=5)),
        "a slowdown on a 5/2 valve": settings(lambda f: f["valve"][0].update(slowdown=3)),
        "a counter without its preset": settings(lambda f: f["memory"][0].pop("preset")),
        "a preset on a memory": settings(lambda f: f["memory"][1].update(preset=3)),
        "a memory of another kind": settings(lambda f: f["memory"][1].update(kind="memory")),
        "a section named SETT": changed(lambda f: f.update(
            sections=[{"tag": "SETT", "mustUnderstand": True, "format": 3, "data": ""}])),
        "a chart without a step": chart(lambda f: f["grafcet"].update(steps=[], transitions=[])),
        "a chart without its transitions": chart(lambda f: f["grafcet"].pop("transitions")),
        "65 steps": chart(lambda f: f["grafcet"].update(steps=[
            {"number": n, "initial": False, "actions": []} for n in range(65)])),
        "a step without its number": chart(lambda f: f["grafcet"]["steps"][1].pop("number")),
        "step number 1000": step(1, number=1000),
        "an initial step as 1": step(0, initial=1),
        "five actions": step(1, actions=["a", "b", "c", "d", "e"]),
        "an empty action": step(1, actions=[""]),
        "an action of 65 characters": step(1, actions=["x" * 65]),
        "an action over two lines": step(1, actions=["A+\nB+"]),
        "an unknown member of a step": step(1, name="X1"),
        "a receptivity as a number": transition(0, receptivity=1),
        "no step before a transition": transition(0, before=[]),
        "nine steps after a transition": transition(0, after=[0, 1, 2, 3, 10, 0, 1, 2, 3]),
        "a step twice after a transition": transition(0, after=[1, 1]),
        "a step number as text": transition(0, before=["0"]),
        "a section named GRAF": changed(lambda f: f.update(
            sections=[{"tag": "GRAF", "mustUnderstand": True, "format": 4, "data": ""}])),
    }
    for what, form in wrong.items():
        if validator.is_valid(form):
            failures.append(f"{what}: the schema accepts it")
        if accepted_by_cli(form):
            failures.append(f"{what}: vorn-cli accepts it")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"schema: {len(forms)} forms valid, {len(wrong)} wrong forms refused by both")
