// Country outlines from Natural Earth (world-atlas): each country projected on
// its own, centred and filled, as SVG; with every country's land, what its
// shape draws and leaves out, and its land borders, for the question builder.
//   node make_shapes.mjs REQUEST.json OUT_DIR
// REQUEST: {"width", "height", "margin", "fill", "stroke", "strokeWidth",
//           "merge": {"feature name": "CODE"}, "moves": [{"from", "to", "box"}],
//           "gapKm", "answerShare", "draw": ["CODE", ...]}
// Writes OUT_DIR/CODE.svg for each drawn country and OUT_DIR/shapes.json.
import fs from 'fs';
import path from 'path';
import * as topo from 'topojson-client';
import * as d3 from 'd3-geo';

const [requestFile, outDir] = process.argv.slice(2);
const req = JSON.parse(fs.readFileSync(requestFile, 'utf8'));
const here = path.dirname(new URL(import.meta.url).pathname);
const world = JSON.parse(fs.readFileSync(path.join(here, 'node_modules/world-atlas/countries-50m.json'), 'utf8'));
const iso = JSON.parse(fs.readFileSync('/usr/share/iso-codes/json/iso_3166-1.json', 'utf8'))['3166-1'];
const alpha2 = Object.fromEntries(iso.map((e) => [e.numeric, e.alpha_2]));
const EARTH_KM = 6371;
const km2 = (f) => d3.geoArea(f) * EARTH_KM * EARTH_KM;

// Every topology polygon with the code it belongs to: its own, or the state
// the rules give it to (such land is disputed: its borders answer nothing).
const polys = [];  // {code, arcs, disputed}
for (const g of world.objects.countries.geometries) {
  const merged = req.merge[g.properties.name];
  const code = merged || alpha2[g.id];
  if (!code) continue;
  const list = g.type === 'Polygon' ? [g.arcs] : g.type === 'MultiPolygon' ? g.arcs : [];
  for (const arcs of list) polys.push({ code, arcs, disputed: !!merged });
}
function polygonFeature(arcs) {
  return topo.feature(world, { type: 'Polygon', arcs });
}
function inBox([lon, lat], [lonMin, lonMax, latMin, latMax]) {
  return lon >= lonMin && lon <= lonMax && lat >= latMin && lat <= latMax;
}
for (const m of req.moves) {
  for (const p of polys) {
    if (p.code === m.from && inBox(d3.geoCentroid(polygonFeature(p.arcs)), m.box)) {
      p.code = m.to;
      p.disputed = true;
    }
  }
}

// Arcs and who owns them; polygons of one code that share an arc are one
// piece of land.
const arcOwners = new Map();  // arc -> polygon indices
polys.forEach((p, i) => {
  for (const ring of p.arcs)
    for (const a of ring) {
      const k = a < 0 ? ~a : a;
      if (!arcOwners.has(k)) arcOwners.set(k, []);
      arcOwners.get(k).push(i);
    }
});
const up = polys.map((_, i) => i);
const find = (i) => (up[i] === i ? i : (up[i] = find(up[i])));
for (const owners of arcOwners.values())
  for (const a of owners)
    for (const b of owners) if (polys[a].code === polys[b].code) up[find(a)] = find(b);

// code -> pieces {polys, feature, km2, points (unit vectors), centre, radius}
const countries = {};
const pieceOf = new Array(polys.length);
polys.forEach((p, i) => {
  const c = (countries[p.code] ||= { roots: new Map(), pieces: [] });
  const r = find(i);
  if (!c.roots.has(r)) {
    c.roots.set(r, c.pieces.length);
    c.pieces.push({ polys: [] });
  }
  pieceOf[i] = c.pieces[c.roots.get(r)];
  pieceOf[i].polys.push(i);
});
const unit = ([lon, lat]) => {
  const l = (lon * Math.PI) / 180, f = (lat * Math.PI) / 180;
  return [Math.cos(f) * Math.cos(l), Math.cos(f) * Math.sin(l), Math.sin(f)];
};
for (const c of Object.values(countries)) {
  for (const piece of c.pieces) {
    const geom = topo.merge(world, piece.polys.map((i) => ({ type: 'Polygon', arcs: polys[i].arcs })));
    piece.feature = { type: 'Feature', properties: {}, geometry: geom };
    piece.km2 = km2(piece.feature);
    const pts = [];
    for (const poly of geom.coordinates) for (const ring of poly) for (const q of ring) pts.push(unit(q));
    piece.points = pts;
    piece.centre = unit(d3.geoCentroid(piece.feature));
    piece.radius = Math.max(...pts.map((q) => angle(piece.centre, q)));
  }
  c.land = c.pieces.reduce((s, p) => s + p.km2, 0);
}
function angle(a, b) {
  return Math.acos(Math.max(-1, Math.min(1, a[0] * b[0] + a[1] * b[1] + a[2] * b[2])));
}
// Nearest points of two pieces, in km; stops early once under `enough`.
function gapKm(a, b, enough = 0) {
  let best = Infinity;
  if ((angle(a.centre, b.centre) - a.radius - b.radius) * EARTH_KM > best) return best;
  for (const p of a.points)
    for (const q of b.points) {
      const d = angle(p, q) * EARTH_KM;
      if (d < best) {
        best = d;
        if (best <= enough) return best;
      }
    }
  return best;
}

// The drawn set: from the largest piece, every piece within gapKm of a drawn one.
for (const c of Object.values(countries)) {
  const order = [...c.pieces].sort((a, b) => b.km2 - a.km2);
  order[0].drawn = true;
  let grew = true;
  while (grew) {
    grew = false;
    for (const p of order) {
      if (p.drawn) continue;
      for (const q of order) {
        if (!q.drawn) continue;
        const lower = (angle(p.centre, q.centre) - p.radius - q.radius) * EARTH_KM;
        if (lower > req.gapKm) continue;
        if (gapKm(p, q, req.gapKm) <= req.gapKm) {
          p.drawn = grew = true;
          break;
        }
      }
    }
  }
  c.drawnKm2 = c.pieces.filter((p) => p.drawn).reduce((s, p) => s + p.km2, 0);
  c.leftOut = order
    .filter((p) => !p.drawn)
    .map((p) => {
      const gap = Math.min(...order.filter((q) => q.drawn).map((q) => gapKm(p, q)));
      const [lon, lat] = d3.geoCentroid(p.feature);
      return { km2: Math.round(p.km2), gap_km: Math.round(gap), at: [Math.round(lon), Math.round(lat)] };
    });
}

// Land borders: two codes touch where their polygons share an arc. A border
// answers a question only between drawn, undisputed pieces that each hold
// answerShare of their country's land.
const borders = {};  // code -> other -> "answer" | "any"
for (const owners of arcOwners.values()) {
  for (const a of owners)
    for (const b of owners) {
      const pa = polys[a], pb = polys[b];
      if (pa.code === pb.code) continue;
      const A = pieceOf[a], B = pieceOf[b];
      const ok = (p, piece) =>
        !p.disputed && piece.drawn && piece.km2 >= req.answerShare * countries[p.code].land;
      const kind = ok(pa, A) && ok(pb, B) ? 'answer' : 'any';
      const mine = (borders[pa.code] ||= {});
      if (mine[pb.code] !== 'answer') mine[pb.code] = kind;
    }
}

fs.mkdirSync(outDir, { recursive: true });
const info = {};
for (const code of Object.keys(countries).sort()) {
  const c = countries[code];
  const drawn = c.pieces.filter((p) => p.drawn).map((p) => p.feature);
  const centre = d3.geoCentroid({ type: 'FeatureCollection', features: drawn });
  info[code] = {
    land_km2: Math.round(c.land),
    drawn_km2: Math.round(c.drawnKm2),
    left_out: c.leftOut,
    centre: centre.map((v) => Math.round(v * 10) / 10),
    borders: Object.fromEntries(Object.entries(borders[code] || {}).sort()),
  };
}

const { width: W, height: H, margin: M } = req;
for (const code of req.draw) {
  const shape = { type: 'FeatureCollection', features: countries[code].pieces.filter((p) => p.drawn).map((p) => p.feature) };
  const [lon, lat] = d3.geoCentroid(shape);
  const projection = d3
    .geoAzimuthalEqualArea()
    .rotate([-lon, -lat])
    .fitExtent(
      [
        [M, M],
        [W - M, H - M],
      ],
      shape,
    );
  const d = d3.geoPath(projection).digits(1)(shape);
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">\n` +
    `<path d="${d}" fill="${req.fill}" stroke="${req.stroke}" stroke-width="${req.strokeWidth}" ` +
    `stroke-linejoin="round" fill-rule="evenodd"/>\n</svg>\n`;
  fs.writeFileSync(path.join(outDir, code + '.svg'), svg);
}
fs.writeFileSync(path.join(outDir, 'shapes.json'), JSON.stringify(info, null, 1) + '\n');
console.log(`shapes: ${req.draw.length} outlines drawn, ${Object.keys(info).length} countries measured`);
