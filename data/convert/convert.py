#!/usr/bin/env python3
"""Converts the J.League result files into the program's own match source.

Reads the CSV files of a folder (default: ../shared/data/jleague beside the work tree)
and writes one tab-separated file per season into data/source/, UTF-8, with a header
comment that carries the credit of the data.

    python3 data/convert/convert.py [CSV folder] [output folder]
"""

import csv
import os
import re
import sys
import unicodedata

CREDIT = ("Match data: J.League Data Site, compiled by "
          "mokekuma-git/JLeague_Matches-Bar_Graph (CC BY 4.0)")

# Competitions besides the league stages, with the stage code the data store gives them.
CUP_STAGES = [
    ("ＹＮＣ", 4),               # league cup
    ("チャンピオンシップ", 5),    # season play-off of the two stage winners
    ("ゼロックススーパーカップ", 6),
]

COLUMNS = ["年", "ステージ", "ディビジョン", "大会", "節", "日付", "順",
           "ホーム", "アウェイ", "ホーム得点", "アウェイ得点", "延長", "PK", "競技場"]


def league_rows(path, year, stage, division):
    rows = []
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            extra = 1 if (r["home_score_ex"] or r["away_score_ex"]) else 0
            rows.append({
                "年": year, "ステージ": stage, "ディビジョン": division,
                "大会": "J%d" % division, "節": int(r["section_no"]),
                "日付": r["match_date"].replace("/", "-"),
                "順": int(r["match_index_in_section"]),
                "ホーム": r["home_team"], "アウェイ": r["away_team"],
                "ホーム得点": int(r["home_goal"]), "アウェイ得点": int(r["away_goal"]),
                "延長": extra, "PK": "", "競技場": r["stadium"],
            })
    return rows


def cup_rows(path, year, clubs):
    rows = []
    section_numbers = {}
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            stage = next((code for prefix, code in CUP_STAGES if r["大会"].startswith(prefix)), None)
            if stage is None or r["ホーム"] not in clubs or r["アウェイ"] not in clubs:
                continue
            score = re.match(r"(\d+)-(\d+)(?:\(PK(\d+)-(\d+)\))?", r["スコア"])
            if not score:
                continue
            key = (stage, unicodedata.normalize("NFKC", r["節"]).replace(" ", ""))
            section = section_numbers.setdefault(
                key, 1 + sum(1 for k in section_numbers if k[0] == stage))
            month, day = re.match(r"(\d+)/(\d+)", r["試合日"]).groups()
            extra = 1 if (r["home_score_ex"] or r["away_score_ex"]) else 0
            pk = "%s-%s" % (score.group(3), score.group(4)) if score.group(3) else ""
            rows.append({
                "年": year, "ステージ": stage, "ディビジョン": 0, "大会": r["大会"],
                "節": section, "日付": "%d-%s-%s" % (year, month, day), "順": len(rows) + 1,
                "ホーム": r["ホーム"], "アウェイ": r["アウェイ"],
                "ホーム得点": int(score.group(1)), "アウェイ得点": int(score.group(2)),
                "延長": extra, "PK": pk, "競技場": r["スタジアム"],
            })
    return rows


def convert_year(folder, year):
    rows = []
    rows += league_rows(os.path.join(folder, "%dA_allmatch_result-J1.csv" % year), year, 1, 1)
    rows += league_rows(os.path.join(folder, "%dB_allmatch_result-J1.csv" % year), year, 2, 1)
    rows += league_rows(os.path.join(folder, "%d_allmatch_result-J2.csv" % year), year, 3, 2)
    clubs = {r["ホーム"] for r in rows} | {r["アウェイ"] for r in rows}
    rows += cup_rows(os.path.join(folder, "%d_all-competitions.csv" % year), year, clubs)
    rows.sort(key=lambda r: (r["日付"], r["ステージ"], r["節"], r["順"]))
    return rows


def write_year(out_dir, year, rows):
    path = os.path.join(out_dir, "matches_%d.tsv" % year)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# %s\n" % CREDIT)
        f.write("# Season %d: league stages (ステージ 1, 2; 3 = a league without stages) and the cups "
                "(4 league cup, 5 championship, 6 super cup).\n" % year)
        f.write("# ホーム得点/アウェイ得点 include goals in extra time; 延長 1 = the match went to "
                "extra time; PK = penalty shoot-out after a drawn cup tie.\n")
        f.write("\t".join(COLUMNS) + "\n")
        for r in rows:
            f.write("\t".join(str(r[c]) for c in COLUMNS) + "\n")
    return path


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(repo), "shared", "data", "jleague")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(repo, "data", "source")
    os.makedirs(out_dir, exist_ok=True)
    for year in (2001, 2002):
        rows = convert_year(folder, year)
        print("%s: %d matches" % (write_year(out_dir, year, rows), len(rows)))


if __name__ == "__main__":
    main()
