#!/usr/bin/env python3
"""Runs a benchmark binary and prints each measured pair as a ratio of times.

usage: bench/ratios.py BUILD/bench/display_bench [extra benchmark flags]
"""
import json, subprocess, sys

PAIRS = [
    ("BM_KeyedDraw/{f}/{s}", "BM_SdlKeyedBlit/{f}/{s}", "keyed draw / SDL keyed blit"),
    ("BM_FullKeyedDraw/{f}", "BM_FullMemcpy/{f}", "full keyed draw / memcpy"),
    ("BM_FullOpaqueDraw/{f}", "BM_FullMemcpy/{f}", "full opaque draw / memcpy"),
    ("BM_FullFill/{f}", "BM_FullMemset/{f}", "full fill / memset"),
    ("BM_ClearPresent/{f}", "BM_ClearPresentBaseline/{f}", "clear + present / memset + memcpy"),
    ("BM_LoadPack/{f}", "BM_LoadObject/{f}", "800x600 pack load / BMP load"),
    ("BM_SdlPresent/{f}", "BM_MinimalSdlPresent/{f}", "SDL backend present / minimal SDL2 present"),
    ("BM_Mix/8", "BM_OpenAlMix/8", "one second of 8 voices / OpenAL Soft loopback"),
    ("BM_Mix/32", "BM_OpenAlMix/32", "one second of 32 voices / OpenAL Soft loopback"),
    ("BM_MixOddRates/8", "BM_OpenAlMixOddRates/8", "the same at 16, 32 and 48 kHz"),
    ("BM_MixOddRates/32", "BM_OpenAlMixOddRates/32", "the same at 16, 32 and 48 kHz"),
    ("BM_MixPitched/8", "BM_OpenAlMixPitched/8", "the card's rates, each voice at its own pitch"),
    ("BM_MixPitched/32", "BM_OpenAlMixPitched/32", "the card's rates, each voice at its own pitch"),
    ("BM_Streaming/8", "BM_StreamingBaseline/8", "Streaming a frame, 8 streams / memcpy of their bytes"),
    ("BM_Streaming/8", "BM_StreamingReadBaseline/8", "Streaming a frame, 8 streams / the pack reads alone"),
    ("BM_GameFrame/start_room", "BM_FrameBaseline/start_room", "a game frame / three back-buffer copies"),
    ("BM_GameFrame/dragon_fight", "BM_FrameBaseline/dragon_fight", "a game frame / three back-buffer copies"),
    ("BM_EffectDrawAlpha/{f}", "BM_PeerDrawAlpha/{f}", "DrawAlpha / SDL per-pixel-alpha blit"),
    ("BM_EffectDrawAdd/{f}", "BM_PeerDrawAdd/{f}", "DrawAdd / SDL additive blit"),
    ("BM_EffectDrawRotatedZoom/{f}", "BM_PeerDrawRotatedZoom/{f}", "DrawRotatedZoom / SDL2_gfx rotozoom + blit"),
    ("BM_Startup/iterations:5", "BM_StartupBaseline/iterations:5", "start-up / reading the data files"),
]
FORMATS = ["565", "8888"]
SIZES = ["1x1", "64x64", "800x600"]

out = subprocess.run([sys.argv[1], "--benchmark_format=json", "--benchmark_repetitions=5",
                      "--benchmark_report_aggregates_only=true"] + sys.argv[2:],
                     check=True, capture_output=True, text=True).stdout
medians = [b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"]
times = {b["run_name"]: b["real_time"] for b in medians}
units = {b["run_name"]: b["time_unit"] for b in medians}
shown = set()
for ours, base, what in PAIRS:
    for f in FORMATS:
        for s in SIZES if "{s}" in ours else [None]:
            a, b = ours.format(f=f, s=s), base.format(f=f, s=s)
            if a in times and b in times and (a, b) not in shown:
                shown.add((a, b))
                print(f"{a:32} {times[a]:12.3f} {units[a]:2}  vs {b:34} {times[b]:12.3f} {units[b]:2}  "
                      f"ratio {times[a] / times[b]:.3f}  ({what})")
