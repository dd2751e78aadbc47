#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: state blocks as the processor writes them, with
cabinets, truncated and edited; the generated cabinet responses, small WAV and AIFF files of each
sample format and malformed variants of them. Run it with the folder of the generated responses
(build/resources/impulses/generated) to refresh the seeds; reproducers of findings are kept
beside them under their own names and are not touched."""
import math
import pathlib
import struct
import sys

here = pathlib.Path(__file__).resolve().parent
state_dir = here / "corpus" / "vexla_fuzz_state"
cabinet_dir = here / "corpus" / "vexla_fuzz_cabinet"

DEFAULTS = [("paramGainId", "7.5"), ("paramFocusId", "0.0"), ("paramBassId", "5.0"), ("paramMidId", "5.0"),
            ("paramTrebleId", "5.0"), ("paramPresenceId", "5.0"), ("paramDepthId", "5.0"),
            ("paramMasterId", "4.5"), ("paramInId", "0.0"), ("paramOutId", "0.0"), ("paramCab", "1.0"),
            ("GateID", "-150.0"), ("dirtyID", "1.0"), ("paramScream", "0.0"), ("paramPowerId", "1.0")]

ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def binary_text(data):
    """The framework's memory-block text form: byte count, a dot, six-bit characters."""
    bits = int.from_bytes(data, "little")
    count = (len(data) * 8 + 5) // 6
    return f"{len(data)}." + "".join(ALPHABET[(bits >> (6 * i)) & 63] for i in range(count))


def state_xml(routing="0", oversampling="2", values=None, extra="", root="PARAMS"):
    values = dict(DEFAULTS, **(values or {}))
    params = "".join(f'<PARAM id="{k}" value="{v}"/>' for k, v in values.items())
    return f'<{root} routing="{routing}" oversampling="{oversampling}"{extra}>{params}</{root}>'.encode()


def block(xml, length=None):
    return b"VC2!" + struct.pack("<I", len(xml) if length is None else length) + xml + b"\0"


def wav(samples, channels=1, rate=48000, bits=24, fmt=1, declared=None, byte_rate=None):
    """samples: one list per channel, values in -1..1 (or any float for fmt 3)."""
    frames = len(samples[0]) if samples else 0
    data = bytearray()
    for i in range(frames):
        for ch in range(channels):
            x = samples[ch % len(samples)][i]
            if fmt == 3:
                data += struct.pack("<f", x)
            elif bits == 8:
                data += struct.pack("<B", int(max(-1, min(1, x)) * 127) + 128)
            elif bits == 16:
                data += struct.pack("<h", int(max(-1, min(1, x)) * 32767))
            elif bits == 24:
                data += struct.pack("<i", int(max(-1, min(1, x)) * 8388607))[:3]
            else:
                data += struct.pack("<i", int(max(-1, min(1, x)) * 2147483647))
    block_align = channels * bits // 8
    byte_rate = (rate * block_align if byte_rate is None else byte_rate) & 0xFFFFFFFF
    fmt_chunk = struct.pack("<HHIIHH", fmt, channels, rate & 0xFFFFFFFF, byte_rate, block_align, bits)
    size = len(data) if declared is None else declared
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt_chunk + b"data" + struct.pack("<I", size) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def appended(wav_bytes, chunk_id, body, declared=None):
    """The file with one more chunk after its data, its RIFF size grown to hold it."""
    data = wav_bytes + chunk_id + struct.pack("<I", len(body) if declared is None else declared) + body
    return data[:4] + struct.pack("<I", len(data) - 8) + data[8:]


def with_first_chunk(wav_bytes, chunk_id, body):
    """The file with one more chunk before its format, padded to an even length, its RIFF size grown to hold it."""
    chunk = chunk_id + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)
    data = wav_bytes[:12] + chunk + wav_bytes[12:]
    return data[:4] + struct.pack("<I", len(data) - 8) + data[8:]


def through_a_pipe(wav_bytes):
    """A file of a format and a data chunk as a tool writing to a pipe leaves it: both sizes 0xFFFFFFFF."""
    return wav_bytes[:4] + b"\xff" * 4 + wav_bytes[8:40] + b"\xff" * 4 + wav_bytes[44:]


def aiff(samples, rate=44100):
    frames = len(samples)
    data = b"".join(struct.pack(">h", int(x * 32767)) for x in samples)
    exponent = int(math.floor(math.log2(rate)))
    mantissa = int(rate / 2 ** exponent * (1 << 63))
    rate80 = struct.pack(">HQ", 16383 + exponent, mantissa)
    comm = b"COMM" + struct.pack(">IhIh", 18, 1, frames, 16) + rate80
    ssnd = b"SSND" + struct.pack(">III", len(data) + 8, 0, 0) + data
    body = b"AIFF" + comm + ssnd
    return b"FORM" + struct.pack(">I", len(body)) + body


def cabinet(frames=512, decay=60.0):
    return [math.sin(i * 0.7) * math.exp(-i / decay) * (1.0 if i else 0.9) for i in range(frames)]


def write(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    generated = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else None
    small = wav([cabinet()])
    division_trap = wav([cabinet(16)], rate=-1, bits=100, byte_rate=-(2 ** 31))
    odd_comment = b"INFOICMT" + struct.pack("<I", 13) + b"thirteen byte"
    trap_fields = struct.pack("<HHiiHH", 1, 1, -1, -(2 ** 31), 4, 0xFFFF)

    cabinets = {
        "mono_24bit_48k.wav": small,
        "stereo_16bit_44k.wav": wav([cabinet(), cabinet(decay=30)], channels=2, rate=44100, bits=16),
        "mono_float_96k.wav": wav([cabinet(1024)], rate=96000, bits=32, fmt=3),
        "stereo_float_44k.wav": wav([cabinet(), cabinet()], channels=2, rate=44100, bits=32, fmt=3),
        "mono_8bit_22k.wav": wav([cabinet(256)], rate=22050, bits=8),
        "mono_32bit_int_192k.wav": wav([cabinet()], rate=192000, bits=32),
        "mono_16bit_44k.aiff": aiff(cabinet(), rate=44100),
        "rate_1hz.wav": wav([cabinet()], rate=1),
        "rate_0.wav": wav([cabinet()], rate=0),
        "rate_negative.wav": wav([cabinet()], rate=-48000),
        "rate_absurd.wav": wav([cabinet()], rate=2_000_000_000),
        "nan_sample.wav": wav([[float("nan") if i == 7 else x for i, x in enumerate(cabinet())]], bits=32, fmt=3),
        "inf_sample.wav": wav([[float("inf")] + cabinet()[1:]], bits=32, fmt=3),
        "huge_sample.wav": wav([[3.0e38 if i % 2 else -3.0e38 for i in range(512)]], rate=96000, bits=32, fmt=3),
        "three_channels.wav": wav([cabinet()], channels=3),
        "no_samples.wav": wav([[]]),
        "data_past_end.wav": wav([cabinet(64)], declared=0x7FFFFFF0),
        "twelve_bits.wav": wav([cabinet()], bits=12),
        "division_trap.wav": division_trap,
        "division_trap_ffff_bits.wav": wav([cabinet(16)], rate=-1, bits=0xFFFF, byte_rate=-(2 ** 31)),
        "division_trap_through_a_pipe.wav": through_a_pipe(division_trap),
        "odd_length_chunk_before_format.wav": with_first_chunk(small, b"LIST", odd_comment),
        "odd_length_chunk_before_division_trap.wav": with_first_chunk(division_trap, b"LIST", odd_comment),
        "empty_chunk_before_format.wav": with_first_chunk(small, b"LIST", b""),
        "empty_chunk_before_division_trap.wav": with_first_chunk(division_trap, b"LIST", b""),
        "division_trap_fields_in_junk_chunk.wav": with_first_chunk(small, b"junk", trap_fields),
        "truncated_header.wav": small[:30],
        "truncated_data.wav": small[:700],
        "pipe_placeholder_sizes.wav": through_a_pipe(small),
        "list_comment_trap_bytes.wav": appended(small, b"LIST", b"INFOICMT" + struct.pack("<I", 8)
                                                + b"\xff\xff\xff\xff\x00\x00\x00\x80"),
        "sampler_chunk_claiming_gigabytes.wav": appended(small, b"smpl", bytes(36), declared=0x7FFFFFF0),
        "frames_too_wide.wav": wav([cabinet(4)], channels=1500, bits=32),
    }
    for name, data in cabinets.items():
        write(cabinet_dir, name, data)

    if generated is not None:
        for name in ("Vavav412_V30MD42157.wav", "SCR.wav"):
            write(cabinet_dir, "generated_" + name, (generated / name).read_bytes())

    wav_text = binary_text(small)
    characters = wav_text.split(".", 1)[1]
    changed = {"paramGainId": "3.2", "paramMasterId": "8.7", "paramScream": "1.0", "paramInId": "6.0",
               "paramFocusId": "10.0", "paramDepthId": "0.0", "GateID": "-60.0"}
    states = {
        "default.state": block(state_xml()),
        "stereo_8x.state": block(state_xml("2", "3", changed)),
        "mono_right_none.state": block(state_xml("1", "0", {"paramPowerId": "0.0"})),
        "with_cabinet.state": block(state_xml(extra=f' cabdata="{wav_text}" cabname="Impulse"')),
        "stereo_cabinet_2x.state": block(state_xml("2", "1", changed, f' cabdata="{binary_text(cabinets["stereo_float_44k.wav"])}" cabname="Stereo"')),
        "truncated.state": block(state_xml())[:200],
        "length_past_end.state": block(state_xml(), length=100000),
        "lower_case_root.state": block(state_xml(root="params")),
        "edited_values.state": block(state_xml("7", "-1", {"paramGainId": "nan", "paramInId": "inf", "paramOutId": "99"})),
        "no_routing.state": block(b'<PARAMS><PARAM id="paramGainId" value="1"/></PARAMS>'),
        "invalid_utf8_end.state": block(state_xml() + b"\xff"),
        "invalid_utf8_ending_text.state": block(state_xml()[:-len(b"</PARAMS>")] + b"x\xff"),
        "invalid_utf8_ending_attribute.state": block(b'<PARAMS routing="0" cabname="x\xff'),
        "cabdata_huge_count.state": block(state_xml(extra=f' cabdata="1000000000.{characters}"')),
        "cabdata_negative_count.state": block(state_xml(extra=f' cabdata="-1.{characters}"')),
        "cabdata_nan_wav.state": block(state_xml(extra=f' cabdata="{binary_text(cabinets["nan_sample.wav"])}"')),
        "cabdata_rate_1hz.state": block(state_xml(extra=f' cabdata="{binary_text(cabinets["rate_1hz.wav"])}"')),
        "cabdata_division_trap.state": block(state_xml(extra=f' cabdata="{binary_text(cabinets["division_trap.wav"])}"')),
        "deep_nesting.state": block(b"<PARAMS>" + b"<a>" * 3000 + b"</a>" * 3000 + b"</PARAMS>"),
        "doctype_entity.state": block(b'<!DOCTYPE PARAMS [<!ENTITY loop "&loop;">]>' + state_xml(extra=' cabname="&loop;"')),
    }
    if generated is not None:
        builtin = binary_text((generated / "HDMC414.wav").read_bytes())
        states["with_generated_cabinet.state"] = block(state_xml("2", "2", extra=f' cabdata="{builtin}" cabname="HDM C414"'))
    for name, data in states.items():
        write(state_dir, name, data)


if __name__ == "__main__":
    main()
