// Country outlines from Natural Earth (world-atlas): each country projected on
// its own, centred and filled, as SVG; with every country's area and land
// neighbours for the question builder.
//   node make_shapes.mjs REQUEST.json OUT_DIR
// REQUEST: {"width", "height", "margin", "fill", "stroke", "strokeWidth",
//           "merge": {"feature name": "CODE"}, "moves": [{"from", "to", "box"}],
//           "drop": {"CODE": [[lonMin, lonMax, latMin, latMax], ...]},
//           "draw": ["CODE", ...]}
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

// Each topology geometry belongs to one code: its own, or the country it is merged into.
const geoms = world.objects.countries.geometries;
const codeOf = geoms.map((g) => req.merge[g.properties.name] || alpha2[g.id] || null);
const parts = {};  // code -> list of topology polygons (arc lists)
geoms.forEach((g, i) => {
  const code = codeOf[i];
  if (!code) return;
  const polys = g.type === 'Polygon' ? [g.arcs] : g.type === 'MultiPolygon' ? g.arcs : [];
  (parts[code] ||= []).push(...polys);
});

function polygonFeature(arcs) {
  return topo.feature(world, { type: 'Polygon', arcs });
}
function inBox([lon, lat], [lonMin, lonMax, latMin, latMax]) {
  return lon >= lonMin && lon <= lonMax && lat >= latMin && lat <= latMax;
}

// Parts that belong to another country than the data set gives them to.
for (const m of req.moves) {
  const keep = [];
  for (const arcs of parts[m.from]) {
    if (inBox(d3.geoCentroid(polygonFeature(arcs)), m.box)) (parts[m.to] ||= []).push(arcs);
    else keep.push(arcs);
  }
  parts[m.from] = keep;
}

// One geometry per code, inner borders dissolved.
function merged(code) {
  return topo.merge(world, parts[code].map((arcs) => ({ type: 'Polygon', arcs })));
}

// Land neighbours: two codes touch when their polygons share an arc.
const arcOwners = new Map();
for (const [code, polys] of Object.entries(parts)) {
  for (const poly of polys)
    for (const ring of poly)
      for (const a of ring) {
        const k = a < 0 ? ~a : a;
        if (!arcOwners.has(k)) arcOwners.set(k, new Set());
        arcOwners.get(k).add(code);
      }
}
const neighbours = {};
for (const owners of arcOwners.values()) {
  for (const a of owners) for (const b of owners) if (a !== b) (neighbours[a] ||= new Set()).add(b);
}

fs.mkdirSync(outDir, { recursive: true });
const info = {};
for (const code of Object.keys(parts).sort()) {
  if (!parts[code].length) continue;
  const shape = merged(code);
  info[code] = {
    area_km2: Math.round(d3.geoArea(shape) * EARTH_KM * EARTH_KM),
    neighbours: [...(neighbours[code] || [])].sort(),
  };
}

// The mainland and what lies near it; far islands and territories would
// shrink the outline to a speck.
function drawable(code) {
  const polys = topo.merge(world, parts[code].map((arcs) => ({ type: 'Polygon', arcs }))).coordinates.map((coords) => ({
    type: 'Feature',
    properties: {},
    geometry: { type: 'Polygon', coordinates: coords },
  }));
  const drops = (req.drop && req.drop[code]) || [];
  const kept0 = polys.filter((p) => !drops.some((box) => inBox(d3.geoCentroid(p), box)));
  const main = kept0.reduce((a, b) => (d3.geoArea(b) > d3.geoArea(a) ? b : a));
  const centre = d3.geoCentroid(main);
  let radius = 0;
  for (const ring of main.geometry.coordinates) for (const p of ring) radius = Math.max(radius, d3.geoDistance(centre, p));
  const reach = radius * 1.2 + (3 * Math.PI) / 180;
  const kept = kept0.filter((p) => p === main || d3.geoDistance(centre, d3.geoCentroid(p)) <= reach);
  return { type: 'FeatureCollection', features: kept };
}

const { width: W, height: H, margin: M } = req;
for (const code of req.draw) {
  const shape = drawable(code);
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
  info[code].drawn_parts = shape.features.length;
}
fs.writeFileSync(path.join(outDir, 'shapes.json'), JSON.stringify(info, null, 1) + '\n');
console.log(`shapes: ${req.draw.length} outlines drawn, ${Object.keys(info).length} countries measured`);
